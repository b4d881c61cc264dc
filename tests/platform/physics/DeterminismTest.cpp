/*
 * Stages the same four-car fight twice and requires both outcomes to match bit for bit. RunFight
 * builds a walled arena in its own PhysicsScene, where a Rammer on each car steers and drives from
 * FixedUpdate while the scene steps. Poses, velocities, wheel speeds and collision counts are
 * copied into a Snapshot before the scene is destroyed.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Crashmoor::Testing {
namespace {

// Drives its car at the next car of the list, with a small seeded wobble in the steering.
class Rammer : public Component {
public:
    CarParts car;
    Ref<GameObject> target;
    uint32_t seed = 1;
    int hits = 0;

    void FixedUpdate() override {
        GameObject* t = target.Get();
        if (!t) return;
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed fit a float exactly, so the wobble runs from -5 to just
        // under 5 degrees. A starting seed of 7 gives about -2.61 on the first call.
        const float wobble = float(seed >> 8) / float(1u << 24) * 10.0f - 5.0f;
        const Vector3 local = car.body->GetTransform().InverseTransformPoint(t->GetTransform().Position());
        // The clamp comes before the wobble, so the angle can reach about 35 degrees: a target
        // straight to the right reads 90, becomes 30 and then wobbles.
        const float steer = std::clamp(std::atan2(local.x, local.z) * RAD_TO_DEG, -30.0f, 30.0f) + wobble;
        car.wheels[0]->SetSteerAngle(steer);
        car.wheels[1]->SetSteerAngle(steer);
        car.wheels[2]->SetMotorTorque(180.0f);
        car.wheels[3]->SetMotorTorque(180.0f);
    }
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

struct Snapshot {
    std::vector<float> numbers;
    std::vector<int> hits;
};

Snapshot RunFight(int steps) {
    PhysicsScene scene;
    scene.Ground();
    for (int i = 0; i < 4; ++i) {
        const float a = i * 90.0f * DEG_TO_RAD;
        scene.StaticBox("Wall" + std::to_string(i), {std::sin(a) * 30.0f, 1.5f, std::cos(a) * 30.0f},
                        i % 2 ? Vector3(1, 3, 60) : Vector3(60, 3, 1));
    }
    std::vector<CarParts> cars;
    std::vector<Rammer*> drivers;
    for (int i = 0; i < 4; ++i) {
        const float a = i * 90.0f;
        cars.push_back(scene.Car("Car" + std::to_string(i),
                                 AngleAxis(a, Vec3::Up) * Vector3(0, 0.8f, -15.0f), 150.0f + 40.0f * i, a));
    }
    // This needs a second loop because a target must already exist: car 0 aims at car 1, and car 3
    // wraps round to car 0.
    for (int i = 0; i < 4; ++i) {
        auto* d = cars[i].body->AddComponent<Rammer>();
        d->car = cars[i];
        d->target = cars[(i + 1) % 4].body;
        d->seed = 7u + i;
        drivers.push_back(d);
    }
    for (int s = 0; s < steps; ++s) {
        scene.Step();
        if (s == steps / 2) scene.Box("Debris", {0, 6, 0}, {0.5f, 0.5f, 0.5f}, 5.0f); // spawned mid-fight
    }
    Snapshot snap;
    for (const CarParts& c : cars) {
        const Vector3 p = c.body->GetTransform().Position();
        const Quaternion q = c.body->GetTransform().Rotation();
        const Vector3 v = c.rigidbody->Velocity();
        snap.numbers.insert(snap.numbers.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
        for (WheelCollider* w : c.wheels) snap.numbers.push_back(w->AngularVelocity());
    }
    for (Rammer* d : drivers) snap.hits.push_back(d->hits);
    return snap;
}

TEST(PhysicsDeterminism, TheSameFightTwiceGivesBitIdenticalPoses) {
    const Snapshot first = RunFight(600);
    const Snapshot second = RunFight(600);
    ASSERT_EQ(first.numbers.size(), second.numbers.size());
    // Compares bits rather than values, so even 0.0 against -0.0 fails. The size check above keeps
    // the read inside both buffers.
    EXPECT_EQ(std::memcmp(first.numbers.data(), second.numbers.data(), first.numbers.size() * sizeof(float)), 0);
    EXPECT_EQ(first.hits, second.hits);
    // The cars did meet: the fight was not trivially the same.
    int total = 0;
    for (int h : first.hits) total += h;
    EXPECT_GT(total, 4);
}

} // namespace
} // namespace Crashmoor::Testing
