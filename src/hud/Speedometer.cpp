/*
 * Each frame the arrow gets a blend of three marker rotations, chosen by the car's speed fraction.
 * Bind attaches once to the current player, whose killed and respawned events stop and resume the
 * updates and replace the car reference. Until a player and a car are found, Update keeps looking
 * and leaves the needle where it is.
 */
#include "hud/Speedometer.h"

#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void Speedometer::Describe(Fields<Speedometer>& f) {
    CM_FIELD(f, _arrow);
    CM_FIELD(f, _minPoint);
    CM_FIELD(f, _centerPoint);
    CM_FIELD(f, _maxPoint);
}

// Two blends make the needle pass through the center marker; a single slerp would take the shorter
// arc from min to max. At x = 0.25 it is halfway from min to center, at 0.75 halfway from center
// to max, and the clamps hold it at the end markers outside 0 to 1.
Quaternion Speedometer::NeedleRotation(float x, const Quaternion& min, const Quaternion& center, const Quaternion& max) {
    if (x < 0.5f) return glm::slerp(min, center, Clamp01(2.0f * x));
    return glm::slerp(center, max, Clamp01(2.0f * (x - 0.5f)));
}

void Speedometer::Start() { Bind(); }

// The player's driver may appear after the HUD: it is looked for until found.
bool Speedometer::Bind() {
    // Update calls this every frame, so the flag prevents repeated subscriptions.
    if (_bound) return true;
    Ref<PlayerController> player = PlayerController::Current();
    if (!player) return false;
    _bound = true;
    _playerCar = player->CarController();
    _playedIsAlive = !player->IsDead();
    _killedSubscription = player->OnKilledEvent.Subscribe([this] {
        _playedIsAlive = false;
        _playerCar = nullptr;
    });
    _revivedSubscription = player->OnCarRespawnedEvent.Subscribe([this] {
        _playedIsAlive = true;
        if (Ref<PlayerController> p = PlayerController::Current()) _playerCar = p->CarController();
    });
    return true;
}

void Speedometer::Update() {
    if (!Bind() || !_playedIsAlive) return;
    // The car can still be empty after binding or a respawn, so the lookup is repeated here.
    if (!_playerCar)
        if (Ref<PlayerController> p = PlayerController::Current()) _playerCar = p->CarController();
    CarController* car = _playerCar.Get();
    GameObject* arrow = _arrow.Get();
    if (!car || !arrow || !_minPoint || !_centerPoint || !_maxPoint) return;
    arrow->GetTransform().SetLocalRotation(NeedleRotation(car->SpeedCf(), _minPoint->GetTransform().LocalRotation(),
                                                          _centerPoint->GetTransform().LocalRotation(),
                                                          _maxPoint->GetTransform().LocalRotation()));
}

} // namespace Crashmoor
