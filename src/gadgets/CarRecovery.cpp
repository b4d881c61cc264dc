/*
 * Puts a car back on its wheels when its watch reports a cause for recovery. Each physics step
 * feeds the watch the car's position, up direction and throttle; on a cause, spots from the car
 * towards the arena centre are tested for level floor and free room, and the car is moved to the
 * first that passes. The watch is reset after every attempt and whenever the fight is not live for
 * this car.
 */
#include "gadgets/CarRecovery.h"

#include "common/GameConstants.h"
#include "gadgets/AntiStuckSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"
#include "session/LevelSettings.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"

namespace Crashmoor {
namespace {

// Half the size of a car's box with a little room: the body a recovered car needs free.
constexpr Vector3 CAR_ROOM{1.2f, 0.7f, 3.2f};
// The box is tested this far above the floor, so the floor itself does not count.
constexpr float ROOM_ABOVE_FLOOR = 0.3f;

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

} // namespace

void CarRecovery::Describe(Fields<CarRecovery>&) {}

void CarRecovery::FitTo(CarController&, GameObject& model) {
    if (!model.GetComponent<CarRecovery>()) model.AddComponent<CarRecovery>();
}

void CarRecovery::Start() {
    _car = GetGameObject().GetComponentInParent<CarController>();
    if (!_car) {
        GetWorld().Destroy(this);
        return;
    }
    _found.reserve(64);
    _watch.Reset(_car->Position());
}

void CarRecovery::FixedUpdate() {
    CarController* car = _car.Get();
    if (!car) return;
    const Ref<GameManager> manager = GameManager::Current();
    const Ref<CarBehaviourScript> driver = car->BehaviourScript();
    const bool live = manager && !manager->IsDestroyed() && manager->SessionStarted() && car->ModelReady() &&
                      !car->IsDead() && !(driver && driver->IsDead());
    if (!live) {
        // Resetting on every idle step keeps time spent waiting or dead from counting towards a
        // recovery.
        _watch.Reset(car->Position());
        return;
    }
    const bool throttleOn = car->AcceleratorStatus() != AcceleratorStatus::Idle;
    if (_watch.Step(car->Position(), car->GetTransform().Up(), throttleOn, Time::FixedDeltaTime()) == RecoveryCause::None)
        return;
    if (const std::optional<Pose> spot = FindSpot(*car)) {
        car->Relocate(spot->position, spot->rotation);
        ++_recoveries;
        if (AntiStuckSystem* system = AntiStuckSystem::Current().Get()) system->CountRecovery();
        _watch.Reset(spot->position);
    } else {
        // With no free spot the car stays put, and the next search waits until the watch reports a
        // cause again.
        _watch.Reset(car->Position());
    }
}

std::optional<CarRecovery::Pose> CarRecovery::FindSpot(const CarController& car) {
    const Ref<LevelManager> level = LevelManager::Current();
    const LevelSettings* settings = level ? level->CurrentLevelSettings().Get() : nullptr;
    const Vector3 centre = settings ? settings->ArenaCenter().Position() : Vector3(0.0f);
    const Vector3 position = car.Position();
    Vector3 toCentre = Flat(centre - position);
    const float distance = glm::length(toCentre);
    // A car at (30, 0, 40) with the centre at the origin is 50 m away and gets heading (-0.6, 0,
    // -0.8). Within 0.5 m of the centre that direction means little, so the car's own is used; for
    // a car standing on its nose this flattens to almost nothing, hence the fallback on the next
    // line.
    Vector3 heading = distance > 0.5f ? toCentre / distance : Flat(car.GetTransform().Forward());
    if (glm::length(heading) < 0.1f) heading = Vec3::Forward;
    heading = glm::normalize(heading);
    const Quaternion rotation = LookRotation(heading, Vec3::Up);
    const uint32_t terrain = 1u << GameConstants::TERRAIN_LAYER;
    // The first try, k = 0, is the car's own place; each later one lies SPOT_STEP further along
    // the heading.
    for (int k = 0; k < SPOT_COUNT; ++k) {
        const Vector3 spot = Flat(position) + heading * (SPOT_STEP * float(k));
        RaycastHit hit;
        const Vector3 from{spot.x, centre.y + CAST_HEIGHT, spot.z};
        // The ray starts CAST_HEIGHT above the centre's level and is twice that long, so it
        // reaches equally far below it.
        if (!Physics::Raycast(from, -Vec3::Up, hit, 2.0f * CAST_HEIGHT, terrain, QueryTriggerInteraction::Ignore)) continue;
        // Steep ground is refused, and so is anything higher than the arena centre, such as the
        // top of a wall.
        if (hit.normal.y < FLAT_NORMAL_UP || hit.point.y > centre.y) continue;
        if (!SpotIsClear(car, hit.point, rotation)) continue;
        return Pose{hit.point + Vec3::Up * RIGHTING_HEIGHT, rotation};
    }
    return std::nullopt;
}

bool CarRecovery::IsOwnPart(const CarController& car, const Collider* collider) const {
    // The body is checked for null first, so a collider without one never matches a car without
    // one.
    return collider && collider->AttachedRigidbody() && collider->AttachedRigidbody() == car.Rigidbody();
}

bool CarRecovery::SpotIsClear(const CarController& car, const Vector3& floor, const Quaternion& rotation) {
    const uint32_t terrain = 1u << GameConstants::TERRAIN_LAYER;
    const uint32_t cars = 1u << GameConstants::CAR_LAYER;
    // The box centre lies 0.3 + 0.7 = 1.0 m above the floor, so the box spans 0.3 to 1.7 m. It is
    // not tilted with the ground: a slope rising more than 0.3 m over the 3.2 m ahead touches it
    // and the spot fails.
    const Vector3 room = floor + Vec3::Up * (ROOM_ABOVE_FLOOR + CAR_ROOM.y);
    Physics::OverlapBoxNonAlloc(room, CAR_ROOM, _found, rotation, terrain, QueryTriggerInteraction::Ignore);
    if (!_found.empty()) return false;
    Physics::OverlapSphereNonAlloc(room, CLEAR_RADIUS, _found, cars, QueryTriggerInteraction::Ignore);
    // The car's own parts are skipped, or its present place could never pass.
    for (const Collider* c : _found)
        if (!IsOwnPart(car, c)) return false;
    return true;
}

} // namespace Crashmoor
