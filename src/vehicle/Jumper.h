#pragma once
// Jumper: the player's jump booster, a component of the session template.
//
// While the player's car stands nearly still the jump charges (ChargeProgress to 1 in
// _chargeTime, 3 s); moving discharges it three times as fast. Jump() at full charge throws
// the car, for _jumpTime (1 s) of physics steps, towards a point 100 units above the arena's
// centre, with a push shaped by _jumpForceCurve over the falling charge, while turning the
// car upright (at most 360 degrees a second, keeping its heading). ForceJump() jumps
// straight up whatever the charge. Acts only during a fight and while the player
// (CarBehaviourScript::PlayerDriver) is alive; the player's death empties the charge.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/resources/AnimationCurve.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"

namespace Crashmoor {

template <class T>
class Fields;
class Rigidbody;

class Jumper : public Component, public ISessionObject {
public:
    static constexpr float STILL_MOTION = 0.1f;     // squared metres per second below which the car stands still
    static constexpr float CENTER_HEIGHT = 100.0f;  // the jump's aim above the arena centre
    static constexpr float UPRIGHT_RATE = 360.0f;   // degrees per second

    bool IsJumping() const { return _isJumping; }
    float ChargeProgress() const { return _chargeProgress; }
    const Vector3& CenterPosition() const { return _centerPos; }

    // Jumps towards the arena centre: only during a fight, at full charge, when not jumping.
    void Jump();
    // Jumps straight up at once, whatever the charge.
    void ForceJump();
    void StopJump();

    void OnSessionStart() override;
    void OnSessionEnd() override;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void Describe(Fields<Jumper>& f);

private:
    bool BindPlayer();
    void OnPlayerKilled();
    void OnPlayerRevived();

    float _massCf = 10.0f;
    float _jumpTime = 1.0f;   // seconds
    float _chargeTime = 3.0f; // seconds
    AnimationCurve _jumpForceCurve{{{0.0f, 1.0f}, {1.0f, 1.0f}}};
    bool _sessionActive = false;
    bool _playerAlive = true;
    bool _straightUpJump = false;
    Vector3 _prevPosition{0.0f};
    Vector3 _centerPos{0.0f};
    Ref<Rigidbody> _playerRigidbody;
    bool _isJumping = false;
    float _chargeProgress = 0.0f;

    Subscription _killedSubscription;
    Subscription _revivedSubscription;
    SessionSubscription _sessionSubscription;
};

} // namespace Crashmoor
