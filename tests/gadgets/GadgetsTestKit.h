#pragma once
// The gadget tests' fight: the car kit's world (flat ground, cars built by code, a game
// manager) plus the gadgets as the arenas author them. The test car's body is tagged "Car",
// as every real car body is, so that the gadgets' volumes see it.

#include "gadgets/AccelerationZone.h"
#include "gadgets/AntiStuckSystem.h"
#include "gadgets/KickPlatform.h"
#include "support/CarTestKit.h"

#include <string>

namespace Crashmoor::Testing {

class GadgetsTestKit : public CarTestKit {
protected:
    // A car of the kit with its body tagged "Car".
    CarController* Car(const Vector3& position, const std::string& name = "Driver", float yawDegrees = 0.0f) {
        CarController* car = BuildCar({}, position, yawDegrees, name);
        if (car)
            if (GameObject* body = car->GetGameObject().Find("Model/Body")) body->SetTag("Car");
        return car;
    }

    // A kick platform at `position` (its plate's top): a 6 x 6 plate, a volume 1.2 high over
    // it, a kinematic body; `fields` adds or overrides the KickPlatform's fields.
    KickPlatform* Platform(const Vector3& position, const std::string& fields = "") {
        GameObject* o = Spawn(R"({ "name": "Platform", "layer": "Trigger", "transform": { "position": [)" +
                              Vec(position) + R"(] }, "components": [
            { "type": "Rigidbody", "fields": { "_mass": 2000, "_isKinematic": true } },
            { "type": "BoxCollider", "fields": { "_isTrigger": true, "_size": [5.6, 1.2, 5.6], "_center": [0, 0.6, 0] } },
            { "type": "KickPlatform", "fields": { "_trigger": { "ref": "#BoxCollider" } )" +
                              (fields.empty() ? "" : ", " + fields) + R"( } } ],
            "children": [ { "name": "Plate", "layer": "Terrain", "transform": { "position": [0, -0.3, 0] },
                            "components": [ { "type": "BoxCollider", "fields": { "_size": [6, 0.6, 6] } } ] } ] })");
        return o ? o->GetComponent<KickPlatform>() : nullptr;
    }

    // An acceleration zone: a box of `size` centred at `position`, pushing along +z turned by
    // `yawDegrees`.
    AccelerationZone* Zone(const Vector3& position, const Vector3& size, float yawDegrees, float force,
                           float heightAffection = 0.0f) {
        GameObject* o = Spawn(R"({ "name": "Zone", "layer": "Trigger", "transform": { "position": [)" + Vec(position) +
                              R"(], "rotation": [0, )" + std::to_string(yawDegrees) + R"(, 0] }, "components": [
            { "type": "BoxCollider", "fields": { "_size": [)" + Vec(size) + R"(] } },
            { "type": "AccelerationZone", "fields": { "_force": )" + std::to_string(force) +
                              R"(, "_heightAffection": )" + std::to_string(heightAffection) + " } } ] }");
        return o ? o->GetComponent<AccelerationZone>() : nullptr;
    }

    // The session's anti-stuck watch (on the game manager's object, as in a fight).
    AntiStuckSystem* StuckSystem() {
        GameObject& session = Manager()->GetGameObject();
        AntiStuckSystem* system = session.GetComponent<AntiStuckSystem>();
        return system ? system : session.AddComponent<AntiStuckSystem>();
    }

    static std::string Vec(const Vector3& v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    }
};

} // namespace Crashmoor::Testing
