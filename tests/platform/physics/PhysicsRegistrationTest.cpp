/*
 * Checks that physics components can be built from JSON content. The first test writes a floor and
 * a car into a temporary folder, loads both as templates, instantiates them and steps until the
 * car rests on its wheels. The second feeds bad fields straight to a component type's compile
 * function and counts the errors. Types have to be registered before either path can look them up
 * by name.
 */
#include "PhysicsScene.h"

#include "platform/physics/PhysicsRegistration.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

TEST(PhysicsRegistration, TemplatesBuildACarThatRestsOnAMesh) {
    RegisterPhysicsTypes();
    RegisterGameLayers();
    TempDir content;
    Resources::SetRoot(content.Path());
    content.Write("Levels/Floor.json", R"({ "name": "Floor", "layer": "Terrain", "components": [
        { "type": "MeshCollider", "fields": { "_mesh": {
            "vertices": [[-50, 0, -50], [50, 0, -50], [50, 0, 50], [-50, 0, 50]], "indices": [0, 1, 2, 0, 2, 3] } } } ] })");
    // Only the front left wheel overrides its sideways friction, and only two values of it, so the
    // checks below can tell values that were read from defaults that were kept.
    content.Write("Cars/Boxy.json", R"({ "name": "Boxy", "layer": "Car", "transform": { "position": [0, 1, 0] },
        "components": [
          { "type": "Rigidbody", "fields": { "_mass": 250, "_drag": 0.05, "_centerOfMass": [0, -0.3, 0] } },
          { "type": "BoxCollider", "fields": { "_size": [2, 1, 4], "_friction": 0.3 } } ],
        "children": [
          { "name": "FL", "layer": "Car", "transform": { "position": [-0.9, -0.2, 1.4] }, "components": [ { "type": "WheelCollider",
              "fields": { "_radius": 0.4, "_sidewaysFriction": { "extremumSlip": 0.3, "stiffness": 1.5 } } } ] },
          { "name": "FR", "layer": "Car", "transform": { "position": [0.9, -0.2, 1.4] }, "components": [ { "type": "WheelCollider", "fields": { "_radius": 0.4 } } ] },
          { "name": "RL", "layer": "Car", "transform": { "position": [-0.9, -0.2, -1.4] }, "components": [ { "type": "WheelCollider", "fields": { "_radius": 0.4 } } ] },
          { "name": "RR", "layer": "Car", "transform": { "position": [0.9, -0.2, -1.4] }, "components": [ { "type": "WheelCollider", "fields": { "_radius": 0.4 } } ] } ] })");
    {
        // Instantiate is given no world, so the scene is created first. The inner block destroys
        // it before the content root changes back.
        PhysicsScene scene;
        auto floor = Resources::LoadTemplate("Levels/Floor");
        auto car = Resources::LoadTemplate("Cars/Boxy");
        ASSERT_TRUE(floor && car);
        Instantiate(*floor);
        GameObject* boxy = Instantiate(*car);
        auto* body = boxy->GetComponent<Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_FLOAT_EQ(body->Mass(), 250.0f);
        EXPECT_FLOAT_EQ(body->CenterOfMass().y, -0.3f);
        EXPECT_FLOAT_EQ(boxy->GetComponent<Collider>()->Friction(), 0.3f);
        auto* front = boxy->Find("FL")->GetComponent<WheelCollider>();
        EXPECT_FLOAT_EQ(front->SidewaysFriction().extremumSlip, 0.3f);
        EXPECT_FLOAT_EQ(front->SidewaysFriction().stiffness, 1.5f);
        EXPECT_FLOAT_EQ(front->SidewaysFriction().asymptoteValue, 0.75f); // untouched default
        EXPECT_FLOAT_EQ(front->Spring(), 35000.0f);
        scene.Step(100);
        // The wheels sit on child objects, yet they are counted by the Rigidbody on the parent.
        EXPECT_EQ(body->Wheels().size(), 4u);
        EXPECT_TRUE(front->IsGrounded());
        // The height is 0.2 (mount below the origin) + 0.4 (radius) + about 0.15 of suspension
        // extension = 0.75. The car starts at y = 1 and has 100 steps, or 2 s, to settle.
        EXPECT_NEAR(boxy->GetTransform().Position().y, 0.75f, 0.01f);
    }
    // The content root is shared by the whole process, so it is pointed back at the source content
    // for later tests.
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
}

TEST(PhysicsRegistration, BadFieldsAreReportedNotApplied) {
    RegisterPhysicsTypes();
    const ComponentType* type = ComponentRegistry::Find("SphereCollider");
    ASSERT_TRUE(type);
    ContentErrors errors;
    ReadContext ctx("Cars/Bad.json", errors);
    EXPECT_FALSE(type->compileFields(Json::parse(R"({ "_radius": "big" })"), ctx));
    // An unknown field name is an error just like a wrong type. Both calls report into the same
    // list, hence two errors in total.
    EXPECT_FALSE(type->compileFields(Json::parse(R"({ "_diameter": 2 })"), ctx));
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
} // namespace Crashmoor::Testing
