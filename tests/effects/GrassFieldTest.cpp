// The grass as one mesh: drawn in one go however many tufts it has, its bent tufts' vertices
// rewritten (and only theirs sent to the GPU), standing again exactly as they grew once the
// car has gone, and nothing allocated frame after frame.
#include "effects/GrassField.h"
#include "effects/GrassTrampleFeature.h"
#include "effects/GrassTrampleObject.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Crashmoor {
namespace {

constexpr double FRAME = 1.0 / 60.0;
const Vector3 FAR_OFF(500.0f, 0.0f, 0.0f);

// A 60 x 60 m field of 600 tufts (the component's defaults) and one car that tramples it,
// parked far off to start with.
class GrassFieldTest : public ::testing::Test {
protected:
    void MakeField() {
        car = world.CreateObject("Car");
        car->GetTransform().SetPosition(FAR_OFF);
        car->AddComponent<GrassTrampleObject>();
        world.CreateObject("Effects")->AddComponent<GrassTrampleFeature>();
        field = world.CreateObject("Grass")->AddComponent<GrassField>();
    }
    std::vector<MeshRenderer*> FieldRenderers() {
        std::vector<MeshRenderer*> out;
        for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>())
            if (r->GetDynamicMesh()) out.push_back(r);
        return out;
    }

    NullGraphicsDevice device;
    World world;
    GameObject* car = nullptr;
    GrassField* field = nullptr;
};

TEST_F(GrassFieldTest, SixHundredTuftsAreOneRendererAndOneDraw) {
    RenderSystem& render = world.GetOrCreateSystem<RenderSystem>();
    render.Attach(device);
    world.CreateObject("Camera")->AddComponent<Camera>();
    world.CreateObject("Sun")->AddComponent<Light>();
    MakeField();
    world.RunFrame(FRAME); // grows the field (a renderer is there)
    world.RunFrame(FRAME);
    EXPECT_EQ(field->TuftCount(), 600);
    ASSERT_EQ(FieldRenderers().size(), 1u);
    EXPECT_EQ(render.GetRenderer()->Stats().renderers, 1);
    EXPECT_EQ(render.GetRenderer()->Stats().sceneDraws, 1);
    EXPECT_EQ(FieldRenderers()[0]->GetDynamicMesh()->Vertices().size() % 600, 0u);

    // The car drives in: only the tufts round it are sent again, not the field.
    const size_t wholeField = FieldRenderers()[0]->GetDynamicMesh()->Vertices().size() * sizeof(MeshVertex);
    size_t before = device.BytesUploaded();
    world.RunFrame(FRAME);
    const size_t quiet = device.BytesUploaded() - before;
    car->GetTransform().SetPosition(Vector3(3.0f, 0.5f, -2.0f));
    before = device.BytesUploaded();
    world.RunFrame(FRAME);
    const size_t trampled = device.BytesUploaded() - before;
    ASSERT_GT(field->BentCount(), 0);
    EXPECT_GT(trampled, quiet);
    EXPECT_LT(trampled - quiet, wholeField / 4);
    render.Detach();
}

TEST_F(GrassFieldTest, ABentTuftsVerticesLeanAwayFromTheCarAndStandAgainAsTheyGrew) {
    MakeField();
    field->Grow();
    world.RunFrame(FRAME);
    ASSERT_EQ(FieldRenderers().size(), 1u);
    const DynamicMesh& mesh = *FieldRenderers()[0]->GetDynamicMesh();
    const std::vector<MeshVertex> rest = mesh.Vertices();
    EXPECT_EQ(field->BentCount(), 0);

    const Vector3 at(-6.0f, 0.5f, 4.0f);
    car->GetTransform().SetPosition(at);
    world.RunFrame(FRAME);
    ASSERT_GT(field->BentCount(), 0);
    auto flat = [&](const Vector3& p) { return std::hypot(p.x - at.x, p.z - at.z); };
    int moved = 0;
    float restReach = 0.0f, bentReach = 0.0f, restHeight = 0.0f, bentHeight = 0.0f;
    for (size_t i = 0; i < rest.size(); ++i) {
        const Vector3& was = rest[i].position;
        const Vector3& now = mesh.Vertices()[i].position;
        if (glm::length(now - was) < 1e-5f) continue;
        ++moved;
        // Only tufts within the trample radius (2.4 m) of the car, a blade's length aside.
        EXPECT_LT(flat(was), 2.4f + 1.0f) << "vertex " << i << " moved though its tuft is out of reach";
        restHeight += was.y;
        bentHeight += now.y;
        restReach += flat(was);
        bentReach += flat(now);
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(bentReach, restReach) << "the tips go away from the car";
    EXPECT_LT(bentHeight, restHeight) << "bent blades stand lower";

    car->GetTransform().SetPosition(FAR_OFF);
    world.RunFrame(FRAME);
    EXPECT_EQ(field->BentCount(), 0);
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_NEAR(glm::length(mesh.Vertices()[i].position - rest[i].position), 0.0f, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(glm::length(mesh.Vertices()[i].normal - rest[i].normal), 0.0f, 1e-5f) << "vertex " << i;
    }
}

TEST_F(GrassFieldTest, TramplingAllocatesNothingOnceTheFieldHasGrown) {
    MakeField();
    field->Grow();
    world.RunFrame(FRAME);
    int bentFrames = 0;
    Testing::AllocationScope scope;
    // Round and round a circle of 8 m through the middle of the field, in and out of tufts.
    for (int frame = 0; frame < 240; ++frame) {
        const float a = static_cast<float>(frame) * 0.05f;
        car->GetTransform().SetPosition(Vector3(8.0f * std::cos(a), 0.5f, 8.0f * std::sin(a)));
        world.RunFrame(FRAME);
        if (field->BentCount() > 0) ++bentFrames;
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(bentFrames, 200);
}

} // namespace
} // namespace Crashmoor
