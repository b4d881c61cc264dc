/*
 * Runs a platform through three states: Await, Kick and Return. A live car entering the trigger
 * starts the kick, FixedUpdate raises the platform along its direction, and at the top each listed
 * body gets one push before the platform sinks back. The trigger events keep the list of riders
 * with a part count for each, and a kill removes the rider at once. Outside a session the trigger
 * is disabled, the list is emptied and the movement stands still.
 */
#include "gadgets/KickPlatform.h"

#include "common/GameConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/CarController.h"

#include <algorithm>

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

// The live car whose body this part belongs to, or null (scenery, debris, a wreck).
CarController* CarOfPart(const Collider& part, Rigidbody*& body) {
    // `body` is set before the checks, so it can be non-null even when the result is null; callers
    // must test the returned car first.
    body = part.AttachedRigidbody();
    if (!body || !part.CompareTag(GameConstants::CAR_TAG)) return nullptr;
    CarController* car = body->GetComponent<CarController>();
    return car && !car->IsDead() ? car : nullptr;
}
} // namespace

void KickPlatform::Start() {
    Ref<GameManager> manager = GameManager::Current();
    if (!manager || manager->IsDestroyed()) {
        GetWorld().Destroy(this);
        return;
    }
    _running = true;
    // The current state is read here, so a platform that starts during the game is active without
    // a start call.
    _sessionActive = manager->GameState() == GameState::Game;
    _session = manager->Subscribe(*this);
    // The rest position that PlaceAt measures from; moving the object later does not shift it.
    _startPos = GetTransform().Position();
    if (!_trigger) _trigger = GetComponent<Collider>();
    _rigidbodiesInside.reserve(8);
    if (Collider* trigger = _trigger.Get()) trigger->SetIsTrigger(true);
    SetTriggerActive(_sessionActive);
}

void KickPlatform::SetTriggerActive(bool active) {
    if (Collider* trigger = _trigger.Get()) trigger->SetEnabled(active);
}

void KickPlatform::OnSessionStart() {
    _sessionActive = true;
    // Emptied before the trigger is enabled, so entries from the new session go into a clean list.
    _rigidbodiesInside.clear();
    SetTriggerActive(true);
}

void KickPlatform::OnSessionEnd() {
    _sessionActive = false;
    // Exits are no longer heard: start the next session with an empty platform.
    _rigidbodiesInside.clear();
    SetTriggerActive(false);
}

// Turns the local vector into world space and drops its length: on an unrotated platform (0, 2, 0)
// gives (0, 1, 0). The travel comes from `_height`, and a zero vector means straight up.
Vector3 KickPlatform::KickDirection() const {
    const Vector3 d = GetTransform().Rotation() * _moveVector;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : Vec3::Up;
}

// The pointer is valid only until a rider is added or erased.
KickPlatform::Rider* KickPlatform::Find(const Rigidbody* body) {
    for (Rider& r : _rigidbodiesInside)
        if (r.body.Get() == body) return &r;
    return nullptr;
}

bool KickPlatform::Holds(const Rigidbody& body) const {
    return std::any_of(_rigidbodiesInside.begin(), _rigidbodiesInside.end(),
                       [&body](const Rider& r) { return r.body.Get() == &body; });
}

void KickPlatform::Forget(const Rigidbody* body) {
    auto it = std::find_if(_rigidbodiesInside.begin(), _rigidbodiesInside.end(),
                           [body](const Rider& r) { return r.body.Get() == body; });
    if (it != _rigidbodiesInside.end()) _rigidbodiesInside.erase(it);
}

void KickPlatform::OnTriggerEnter(Collider& other) {
    if (!_sessionActive) return;
    Rigidbody* body = nullptr;
    CarController* car = CarOfPart(other, body);
    if (!car) return;
    // Looked up before the state checks, so the part count of a listed car stays right while the
    // platform sinks.
    if (Rider* rider = Find(body)) {
        ++rider->parts; // another part of a car already on the platform
        return;
    }
    // A sinking platform takes no new riders; a car that arrives now needs another enter event
    // after the return.
    if (_status == PlatformStatus::Return) return;
    // A car that enters during the rise joins the riders without restarting it.
    if (_status == PlatformStatus::Await) {
        _status = PlatformStatus::Kick;
        _progress = 0.0f;
    }
    Rider rider;
    rider.body = body;
    rider.parts = 1;
    // A killed car leaves the platform at once: the body stays with the driver, whose next
    // car must not be thrown from wherever it respawns.
    const Rigidbody* key = body;
    rider.killed = car->OnCarKilled.Subscribe([this, key] { Forget(key); });
    _rigidbodiesInside.push_back(std::move(rider));
}

void KickPlatform::OnTriggerExit(Collider& other) {
    // Unlike on entry, there is no check for a live car; the body alone identifies the rider.
    if (!_sessionActive || !other.CompareTag(GameConstants::CAR_TAG)) return;
    const Rigidbody* body = other.AttachedRigidbody();
    Rider* rider = body ? Find(body) : nullptr;
    if (!rider) return;
    if (--rider->parts <= 0) Forget(body);
}

void KickPlatform::PlaceAt(float offset) {
    // Measured from the start position each time, so steps do not add up rounding errors. With a
    // height of 2, an offset of 0.5 is 1 unit along the direction.
    const Vector3 position = _startPos + KickDirection() * (_height * offset);
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body && body->IsKinematic())
        body->MovePosition(position);
    else
        GetTransform().SetPosition(position);
}

void KickPlatform::FixedUpdate() {
    // Status and progress are kept when a session ends, so a platform stopped half way goes on
    // from there in the next one.
    if (!_running || !_sessionActive) return;
    const float dt = Time::FixedDeltaTime();
    switch (_status) {
    case PlatformStatus::Kick: {
        // A time of 0 jumps to the top in one step and avoids dividing by zero.
        _progress = _attackTime > 0.0f ? _progress + dt / _attackTime : 1.0f;
        if (_progress >= 1.0f - PROGRESS_SNAP) _progress = 1.0f;
        // The curve shapes only the rise; the return passes its progress straight on and is
        // linear.
        PlaceAt(_hitCurve.Evaluate(_progress));
        if (_progress >= 1.0f) {
            // Changed in the same step as the throw, so the riders are pushed once per kick.
            _status = PlatformStatus::Return;
            const Vector3 push = KickDirection() * _force;
            int thrown = 0;
            for (const Rider& r : _rigidbodiesInside) {
                if (Rigidbody* body = r.body.Get()) {
                    // A force acts over one step and is divided by mass: 1,000,000 N for 0.02 s
                    // gives a 1000 kg body 20 m/s, and a 2000 kg body 10 m/s.
                    body->AddForce(push, ForceMode::Force);
                    ++thrown;
                }
            }
            // Raised after each completed rise, with 0 if the riders have left by then.
            OnThrowEvent.Invoke(thrown);
        }
        break;
    }
    case PlatformStatus::Return:
        // Progress runs back from 1 to 0: with a recovery of 1 s and steps of 0.02 s, that takes
        // 50 steps.
        _progress = _recoveryTime > 0.0f ? _progress - dt / _recoveryTime : 0.0f;
        if (_progress <= PROGRESS_SNAP) _progress = 0.0f;
        PlaceAt(_progress);
        // Only from here can a new car start the next kick.
        if (_progress <= 0.0f) _status = PlatformStatus::Await;
        break;
    case PlatformStatus::Await:
        break;
    }
}

} // namespace Crashmoor
