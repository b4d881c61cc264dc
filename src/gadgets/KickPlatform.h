#pragma once
// KickPlatform: a pad in the arena floor that jumps up under the cars on it and throws them.
//
// The component's object carries a kinematic Rigidbody, the solid plate the cars drive on
// (a child collider on layer "Terrain") and `_trigger`, a volume over the plate that notes
// which cars stand on it. A car driving on starts a kick: over `_attackTime` seconds the
// platform rises `_height` metres along `_moveVector` (in the platform's own frame), shaped
// by `_hitCurve` over 0 .. 1; at the top every car still on it gets `_force` newtons along
// that direction for one physics step, on top of the lift the plate gave it, and the
// platform sinks back linearly over `_recoveryTime` seconds. Cars arriving while it sinks
// are not recorded and start nothing; cars that left before the top are not thrown.
//
// It acts only while the session runs (the trigger is switched on and off with it) and
// removes itself when no fight is running (an arena shown behind the menu). A car counts
// from its first part tagged "Car" in the volume until its last one leaves; a killed car is
// forgotten at once (its wreck is never thrown, nor the driver's next car, which reuses the
// same body), and wrecks do not start kicks. Times in seconds, distances in metres.

#include "gadgets/CarsInTrigger.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/AnimationCurve.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"

#include <cstdint>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class CarController;

class KickPlatform : public Component, public ISessionObject {
public:
    enum class PlatformStatus : uint8_t { Await = 0, Kick = 1, Return = 2 };

    PlatformStatus Status() const { return _status; }
    float Progress() const { return _progress; }
    bool SessionActive() const { return _sessionActive; }
    // Cars standing in the volume and recorded for the throw.
    size_t CarsInside() const { return _rigidbodiesInside.Count(); }
    bool Holds(const Rigidbody& body) const { return _rigidbodiesInside.Holds(body); }
    // The direction of the kick in world space (unit length).
    Vector3 KickDirection() const;
    Collider* Trigger() const { return _trigger.Get(); }

    // Raised at the top of a kick with the number of cars thrown.
    Event<int> OnThrowEvent;

    void OnSessionStart() override;
    void OnSessionEnd() override;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(Fields<KickPlatform>& f);

private:
    void SetTriggerActive(bool active);
    void PlaceAt(float offset);

    PlatformStatus _status = PlatformStatus::Await;
    bool _sessionActive = false;
    float _progress = 0.0f; // 0 .. 1
    Vector3 _startPos{0.0f};
    Ref<Collider> _trigger;
    CarsInTrigger _rigidbodiesInside;
    float _attackTime = 0.3f;
    float _recoveryTime = 0.3f;
    float _force = 2500.0f;
    float _height = 10.0f;
    AnimationCurve _hitCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    Vector3 _moveVector = Vec3::Up;
    SessionSubscription _session;
    bool _running = false; // Start found a fight
};

} // namespace Crashmoor
