/*
 * Drives the pad through a cycle of waiting, rising and sinking. Trigger events record live cars,
 * and the first arrival on a waiting pad starts the rise; FixedUpdate advances the progress,
 * places the plate and, at the top, pushes the recorded cars. The session callbacks empty the
 * record and switch the trigger, and outside a session the physics step changes nothing.
 */
#include "gadgets/KickPlatform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void KickPlatform::Describe(Fields<KickPlatform>& f) {
    CM_FIELD(f, _trigger);
    CM_FIELD(f, _attackTime);
    CM_FIELD(f, _recoveryTime);
    CM_FIELD(f, _force);
    CM_FIELD(f, _height);
    CM_FIELD(f, _hitCurve);
    CM_FIELD(f, _moveVector);
}

namespace {
// Progress this close to an end counts as there: a 0.3 s rise takes 15 steps of 0.02 s, not
// 16 for the rounding of the sum.
constexpr float PROGRESS_SNAP = 1e-4f;

} // namespace

void KickPlatform::Start() {
    Ref<GameManager> manager = GameManager::Current();
    if (!manager || manager->IsDestroyed()) {
        // `_running` stays false here, so a physics step that still reaches this component does
        // nothing.
        GetWorld().Destroy(this);
        return;
    }
    _running = true;
    // The session may already be running, so its state is read here and not left to
    // OnSessionStart.
    _sessionActive = manager->GameState() == GameState::Game;
    _session = manager->Subscribe(*this);
    _startPos = GetTransform().Position();
    if (!_trigger) _trigger = GetComponent<Collider>();
    _rigidbodiesInside.Reserve(8);
    if (Collider* trigger = _trigger.Get()) trigger->SetIsTrigger(true);
    SetTriggerActive(_sessionActive);
}

void KickPlatform::SetTriggerActive(bool active) {
    if (Collider* trigger = _trigger.Get()) trigger->SetEnabled(active);
}

void KickPlatform::OnSessionStart() {
    _sessionActive = true;
    _rigidbodiesInside.Clear();
    SetTriggerActive(true);
}

void KickPlatform::OnSessionEnd() {
    _sessionActive = false;
    // Exits are no longer heard: start the next session with an empty platform.
    _rigidbodiesInside.Clear();
    SetTriggerActive(false);
}

Vector3 KickPlatform::KickDirection() const {
    const Vector3 d = GetTransform().Rotation() * _moveVector;
    const float length = glm::length(d);
    // Only the direction of `_moveVector` counts: (0, 2, 0) on an unrotated pad gives (0, 1, 0). A
    // zero vector cannot be normalised, so it kicks straight up.
    return length > 0.0f ? d / length : Vec3::Up;
}

void KickPlatform::OnTriggerEnter(Collider& other) {
    if (!_sessionActive) return;
    Rigidbody* body = nullptr;
    CarController* car = CarsInTrigger::LiveCarOfPart(other, body);
    // A further part is only counted, so a car already recorded cannot start a second kick by
    // staying on the plate.
    if (!car || _rigidbodiesInside.CountFurtherPart(*body)) return;
    if (_status == PlatformStatus::Return) return;
    if (_status == PlatformStatus::Await) {
        _status = PlatformStatus::Kick;
        _progress = 0.0f;
    }
    // A killed car leaves the platform at once, so that its driver's next car is not thrown
    // from wherever it respawns.
    _rigidbodiesInside.Add(*car, *body);
}

void KickPlatform::OnTriggerExit(Collider& other) {
    CarController* car = nullptr;
    if (_sessionActive) _rigidbodiesInside.LastPartLeft(other, car);
}

void KickPlatform::PlaceAt(float offset) {
    // Measured from the start position, not the current one, so steps add no drift: offset 0.5 at
    // height 10 is 5 along the kick.
    const Vector3 position = _startPos + KickDirection() * (_height * offset);
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body && body->IsKinematic())
        body->MovePosition(position);
    else
        GetTransform().SetPosition(position);
}

void KickPlatform::FixedUpdate() {
    if (!_running || !_sessionActive) return;
    const float dt = Time::FixedDeltaTime();
    switch (_status) {
    case PlatformStatus::Kick: {
        // A zero time goes straight to the end and avoids the division.
        _progress = _attackTime > 0.0f ? _progress + dt / _attackTime : 1.0f;
        if (_progress >= 1.0f - PROGRESS_SNAP) _progress = 1.0f;
        PlaceAt(_hitCurve.Evaluate(_progress));
        if (_progress >= 1.0f) {
            _status = PlatformStatus::Return;
            const Vector3 push = KickDirection() * _force;
            int thrown = 0;
            for (const CarsInTrigger::Entry& r : _rigidbodiesInside.Entries()) {
                if (Rigidbody* body = r.body.Get()) {
                    body->AddForce(push, ForceMode::Force);
                    ++thrown;
                }
            }
            // Raised after the loop, so a listener that changes the record cannot upset the
            // iteration.
            OnThrowEvent.Invoke(thrown);
        }
        break;
    }
    case PlatformStatus::Return:
        _progress = _recoveryTime > 0.0f ? _progress - dt / _recoveryTime : 0.0f;
        if (_progress <= PROGRESS_SNAP) _progress = 0.0f;
        // The sinking ignores the curve and starts down from offset 1, so a hit curve that ends
        // elsewhere makes the plate jump here.
        PlaceAt(_progress);
        if (_progress <= 0.0f) _status = PlatformStatus::Await;
        break;
    case PlatformStatus::Await:
        break;
    }
}

} // namespace Crashmoor
