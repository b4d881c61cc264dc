#pragma once
// A tiny physics scene for tests: a fresh World with 0.02 s steps, ground, boxes and a
// four-wheeled car to drop into it, and a probe component that records contact and trigger hooks.

#include "common/GameLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <functional>
#include <string>
#include <vector>

namespace Crashmoor::Testing {

inline constexpr float STEP = 0.02f;

// Records the contact and trigger hooks its object receives.
class ContactProbe : public Component {
public:
    struct Entry {
        std::string hook;
        std::string other;     // name of the other collider's object
        Vector3 impulse{0.0f};
        std::vector<ContactPoint> contacts;
    };
    std::vector<Entry> entries;
    std::function<void(const Collision&)> onEnter; // extra action on OnCollisionEnter

    void OnCollisionEnter(const Collision& c) override {
        Record("CollisionEnter", c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { entries.push_back({"TriggerEnter", other.Name(), {}, {}}); }
    void OnTriggerExit(Collider& other) override { entries.push_back({"TriggerExit", other.Name(), {}, {}}); }

    int Count(const std::string& hook) const {
        int n = 0;
        for (const auto& e : entries) n += e.hook == hook;
        return n;
    }
    const Entry* First(const std::string& hook, const std::string& other = "") const {
        for (const auto& e : entries)
            if (e.hook == hook && (other.empty() || e.other == other)) return &e;
        return nullptr;
    }

private:
    void Record(const char* hook, const Collision& c) {
        entries.push_back({hook, c.GetGameObject() ? c.GetGameObject()->Name() : "?", c.Impulse(),
                           std::vector<ContactPoint>(c.Contacts().begin(), c.Contacts().end())});
    }
};

struct CarParts {
    GameObject* body = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<WheelCollider*> wheels; // front left, front right, rear left, rear right
};

class PhysicsScene {
public:
    // The scene's cars and ground sit on the game's layers ("Car", "Terrain").
    PhysicsScene() {
        RegisterGameLayers();
        world.GetClock().fixedDeltaTime = STEP;
    }

    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.RunFrame(STEP);
    }

    // A static slab whose top face is at height `top`.
    GameObject* Ground(float top = 0.0f, const Vector3& size = {400.0f, 1.0f, 400.0f}) {
        GameObject* g = world.CreateObject("Ground");
        g->SetLayer(Layers::NameToLayer("Terrain"));
        g->GetTransform().SetPosition({0.0f, top - size.y * 0.5f, 0.0f});
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }

    GameObject* StaticBox(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, float mass) {
        GameObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<Rigidbody>()->SetMass(mass);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    // A 2 x 1 x 4 m box of `mass` kg on four wheels (radius 0.4, suspension 0.3, mounted 0.2 m
    // below the body's origin, 0.9 m to the sides and 1.4 m fore and aft).
    CarParts Car(const std::string& name, const Vector3& position, float mass = 200.0f, float yawDegrees = 0.0f) {
        CarParts car;
        car.body = world.CreateObject(name);
        car.body->SetLayer(Layers::NameToLayer("Car"));
        car.body->GetTransform().SetPositionAndRotation(position, AngleAxis(yawDegrees, Vec3::Up));
        car.rigidbody = car.body->AddComponent<Rigidbody>();
        car.rigidbody->SetMass(mass);
        car.body->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        const Vector3 mounts[4] = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = world.CreateObject(names[i], car.body);
            w->SetLayer(car.body->Layer());
            w->GetTransform().SetLocalPosition(mounts[i]);
            WheelCollider* wheel = w->AddComponent<WheelCollider>();
            wheel->SetRadius(0.4f);
            car.wheels.push_back(wheel);
        }
        return car;
    }
};

// Heading of a transform in degrees about up (0 = +z, 90 = +x).
inline float Heading(const Transform& t) {
    const Vector3 f = t.Forward();
    return std::atan2(f.x, f.z) * RAD_TO_DEG;
}

} // namespace Crashmoor::Testing
