/*
 * Checks that trigger volumes report bodies arriving and leaving, and that they do so without
 * colliding. A test builds its own scene, puts probes on the objects whose events matter, moves
 * something by gravity, velocity, teleport or kinematic motion, and reads the probes' journals
 * after stepping. The step matters: moving an object or switching a collider off is checked only
 * once the world has stepped again. Counts run on through a test, so a second entry shows as 2.
 */
#include "PhysicsScene.h"

#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// The flag is set before the caller's first step, so no step sees the box as a solid one.
GameObject* Trigger(PhysicsScene& scene, const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* t = scene.StaticBox(name, position, size);
    t->GetComponent<Collider>()->SetIsTrigger(true);
    return t;
}

TEST(PhysicsTriggers, AFallingBodyEntersAndLeavesOnceSeenFromBothSides) {
    PhysicsScene scene;
    scene.Ground(-20.0f);
    GameObject* zone = Trigger(scene, "Zone", {0, 5, 0}, {4, 2, 4});
    auto* zoneProbe = zone->AddComponent<ContactProbe>();
    GameObject* box = scene.Box("Box", {0, 10, 0}, {1, 1, 1}, 5.0f);
    auto* boxProbe = box->AddComponent<ContactProbe>();
    // In free fall the box's bottom (9.5) reaches the zone's top (6) after 3.5 m, about 0.84 s,
    // and its top (10.5) clears the zone's bottom (4) after 6.5 m, about 1.15 s. The exit comes
    // just before the end, so fewer steps would miss it.
    scene.Step(60); // 1.2 s: through the zone at about 4 m below the start
    EXPECT_EQ(zoneProbe->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneProbe->Count("TriggerExit"), 1);
    EXPECT_EQ(boxProbe->Count("TriggerEnter"), 1);
    EXPECT_EQ(boxProbe->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneProbe->First("TriggerEnter")->other, "Box");
    EXPECT_EQ(boxProbe->First("TriggerEnter")->other, "Zone");
    EXPECT_EQ(boxProbe->Count("CollisionEnter"), 0); // a trigger does not collide
}

TEST(PhysicsTriggers, TeleportsAndKinematicMovesAreSeen) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* zone = Trigger(scene, "Zone", {0, 0, 0}, {2, 2, 2});
    auto* probe = zone->AddComponent<ContactProbe>();
    GameObject* box = scene.Box("Box", {10, 0, 0}, {1, 1, 1}, 5.0f);
    scene.Step(2);
    box->GetTransform().SetPosition({0, 0, 0}); // teleport in
    scene.Step();
    EXPECT_EQ(probe->Count("TriggerEnter"), 1);
    box->GetComponent<Rigidbody>()->MovePosition({-10, 0, 0}); // and out
    scene.Step();
    EXPECT_EQ(probe->Count("TriggerExit"), 1);

    // A kinematic body carried through it.
    GameObject* lift = scene.Box("Lift", {0, -5, 0}, {1, 1, 1}, 5.0f);
    auto* kinematic = lift->GetComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    scene.Step();
    // The lift's centre climbs 1 m per step. Half a metre tall each way, it overlaps the zone (-1
    // to 1) from i = 4, at y = -1, and is clear again at i = 7, at y = 2.
    for (int i = 1; i <= 10; ++i) {
        kinematic->MovePosition({0, -5.0f + i, 0});
        scene.Step();
    }
    EXPECT_EQ(probe->Count("TriggerEnter"), 2);
    EXPECT_EQ(probe->entries.back().other, "Lift");
    // The zone itself moved by game code onto a resting box.
    box->GetComponent<Rigidbody>()->MovePosition({30, 0, 0});
    scene.Step();
    zone->GetTransform().SetPosition({30, 0, 0});
    scene.Step();
    EXPECT_EQ(probe->Count("TriggerEnter"), 3);
}

TEST(PhysicsTriggers, ATriggerRidesOnItsBody) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* car = scene.Box("Car", {0, 0, 0}, {1, 1, 1}, 10.0f);
    GameObject* sensor = scene.world.CreateObject("Sensor", car);
    sensor->GetTransform().SetLocalPosition({0, 0, 2});
    auto* sphere = sensor->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.5f);
    // The probe sits on the car rather than on the sensor, so the child's trigger event has to
    // reach the body it is attached to.
    auto* carProbe = car->AddComponent<ContactProbe>();
    GameObject* post = scene.StaticBox("Post", {0, 0, 6}, {0.5f, 4, 0.5f});
    scene.Step();
    EXPECT_EQ(sphere->AttachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(car->GetComponent<Rigidbody>()->Colliders().size(), 1u); // the trigger is not part of the shape
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    // The sensor's front starts at z = 2.5 and the post's near face is at 5.75, so they meet after
    // 3.25 m; the car's own front only gets from 0.5 to 4.5.
    scene.Step(40); // 4 m: the sensor reaches the post, the body does not
    EXPECT_EQ(carProbe->Count("TriggerEnter"), 1);
    EXPECT_EQ(carProbe->First("TriggerEnter")->other, "Post");
    (void)post;
}

TEST(PhysicsTriggers, DisablingATriggerEndsWhatItHeld) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* zone = Trigger(scene, "Zone", {0, 0, 0}, {4, 4, 4});
    auto* probe = zone->AddComponent<ContactProbe>();
    GameObject* box = scene.Box("Box", {0, 0, 0}, {1, 1, 1}, 5.0f);
    auto* boxProbe = box->AddComponent<ContactProbe>();
    scene.Step(2);
    ASSERT_EQ(probe->Count("TriggerEnter"), 1);
    zone->GetComponent<Collider>()->SetEnabled(false);
    scene.Step();
    EXPECT_EQ(probe->Count("TriggerExit"), 1);
    EXPECT_EQ(boxProbe->Count("TriggerExit"), 1);
    zone->GetComponent<Collider>()->SetEnabled(true);
    scene.Step();
    // The box never moved, yet this is a new entry, because disabling the zone had already ended
    // the first one.
    EXPECT_EQ(probe->Count("TriggerEnter"), 2);
    // A destroyed body leaves no exit to call with a dead collider.
    scene.world.DestroyImmediate(box);
    scene.Step();
    EXPECT_EQ(probe->Count("TriggerExit"), 1);
    EXPECT_EQ(scene.physics.ActiveTriggerCount(), 0u);
}

} // namespace
} // namespace Crashmoor::Testing
