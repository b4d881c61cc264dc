// A steady physics world (cars on wheels pushing each other, a body resting in a trigger)
// steps without touching the heap.
#include "PhysicsScene.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

TEST(PhysicsSteadyState, StepsAllocateNothing) {
    PhysicsScene scene;
    scene.Ground();
    CarParts a = scene.Car("A", {0.0f, 1.0f, -6.0f}, 200.0f, 0.0f);
    CarParts b = scene.Car("B", {0.0f, 1.0f, 6.0f}, 260.0f, 180.0f);
    auto* probe = a.body->AddComponent<ContactProbe>();
    GameObject* zone = scene.StaticBox("Zone", {8.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    scene.Box("Crate", {8.0f, 0.6f, 0.0f}, {1.0f, 1.0f, 1.0f}, 30.0f);
    for (WheelCollider* w : a.wheels) w->SetMotorTorque(150.0f);
    for (WheelCollider* w : b.wheels) w->SetMotorTorque(150.0f);

    scene.Step(150); // the cars meet and keep pushing; the crate settles in the zone
    ASSERT_GE(probe->Count("CollisionEnter"), 1) << "the cars must be in contact for this to mean anything";
    probe->entries.reserve(probe->entries.size() + 64); // the probe's own journal may grow

    AllocationScope scope;
    scene.Step(300);
    EXPECT_EQ(scope.Count(), 0u);
}
