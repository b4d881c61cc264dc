/*
 * Charges a jump while the player's car stands still, then spends the charge as a series of
 * physics impulses that throw the car and turn it upright. Update fills or drains the charge and
 * FixedUpdate spends it; the jumping flag decides which of them runs, so they never work on it
 * together. Both wait for a running session and a living player.
 */
#include "vehicle/Jumper.h"

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "session/LevelManager.h"
#include "session/LevelSettings.h"
#include "vehicle/CarBehaviourScript.h"

#include <cmath>

namespace Crashmoor {

void Jumper::Describe(Fields<Jumper>& f) {
    CM_FIELD(f, _massCf);
    CM_FIELD(f, _jumpTime);
    CM_FIELD(f, _chargeTime);
    CM_FIELD(f, _jumpForceCurve);
}

namespace {
// The current arena's centre (the world origin when no arena is loaded).
Vector3 ArenaCenter() {
    if (Ref<LevelManager> levels = LevelManager::Current())
        if (Ref<LevelSettings> settings = levels->CurrentLevelSettings()) return settings->ArenaCenter().Position();
    return Vec3::Zero;
}
} // namespace

void Jumper::Start() {
    BindPlayer();
    if (Ref<GameManager> manager = GameManager::Current()) {
        _sessionSubscription = manager->Subscribe(*this);
        // The session may already be running at this point, so the state is read once as well as
        // subscribed to.
        _sessionActive = manager->GameState() == GameState::Game;
    }
    _centerPos = ArenaCenter() + CENTER_HEIGHT * Vec3::Up;
}

// The player's driver is made with the arena; a jumper that runs first binds when it appears.
bool Jumper::BindPlayer() {
    if (_playerRigidbody) return true;
    Ref<CarBehaviourScript> player = CarBehaviourScript::PlayerDriver();
    if (!player) return false;
    _playerRigidbody = player->GetComponent<Rigidbody>();
    _killedSubscription = player->OnKilledEvent.Subscribe([this] { OnPlayerKilled(); });
    _revivedSubscription = player->OnCarRespawnedEvent.Subscribe([this] { OnPlayerRevived(); });
    // Without this first position, the next Update would take the distance from an unrelated point
    // for motion.
    if (_playerRigidbody) _prevPosition = _playerRigidbody->Position();
    return static_cast<bool>(_playerRigidbody);
}

void Jumper::Jump() {
    if (!_sessionActive || _chargeProgress < 1.0f || _isJumping) return;
    _isJumping = true;
    _straightUpJump = false;
}

// Skips the checks of Jump and fills the charge, so a call during a jump restarts it at full
// length. The impulses still wait for FixedUpdate's own conditions.
void Jumper::ForceJump() {
    _isJumping = true;
    _straightUpJump = true;
    _chargeProgress = 1.0f;
}

void Jumper::StopJump() {
    _chargeProgress = 0.0f;
    _isJumping = false;
}

void Jumper::Update() {
    if (!_sessionActive || _isJumping || !_playerAlive) return;
    if (!BindPlayer()) return;
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    const Vector3 position = _playerRigidbody->Position();
    const Vector3 moved = _prevPosition - position;
    // Squared distance over time, which is speed squared times dt, not a speed: 1 unit/s at dt
    // 0.02 gives 0.02.
    const float motion = glm::dot(moved, moved) / dt;
    if (motion < STILL_MOTION) {
        _chargeProgress = MoveTowards(_chargeProgress, 1.0f, dt / _chargeTime);
    } else {
        // Moving drains the charge three times as fast as standing fills it: a charge built in 6 s
        // is gone in 2 s.
        _chargeProgress = MoveTowards(_chargeProgress, 0.0f, 3.0f * dt / _chargeTime);
    }
    _prevPosition = position;
}

void Jumper::FixedUpdate() {
    if (!_sessionActive || !_isJumping || !_playerAlive || !_playerRigidbody) return;
    Rigidbody& body = *_playerRigidbody;
    const float dt = Time::FixedDeltaTime();
    // The charge doubles as the jump's clock, so the curve is read from 1 down to 0. With a jump
    // time of 0.5 s and steps of 0.02 s, each step takes 0.04 and the first sample is at 0.96.
    _chargeProgress = MoveTowards(_chargeProgress, 0.0f, dt / _jumpTime);
    const float force = _jumpForceCurve.Evaluate(_chargeProgress);
    const Vector3 direction = _straightUpJump ? Vec3::Up : SafeNormalize(_centerPos - body.Position());
    // Scaling by mass makes the change of velocity the same for a light and a heavy car.
    body.AddForce(direction * (dt * force * _massCf * body.Mass()), ForceMode::Impulse);

    const Quaternion rotation = body.Rotation();
    const Vector3 up = rotation * Vec3::Up;
    if (glm::dot(up, Vec3::Up) != 1.0f) {
        Vector3 heading = ProjectOnPlane(rotation * Vec3::Forward, Vec3::Up);
        // With the nose pointing straight up or down the projected heading vanishes; the roof axis
        // is then horizontal, and its opposite serves as the heading.
        if (glm::dot(heading, heading) < 1e-8f) heading = ProjectOnPlane(-(rotation * Vec3::Up), Vec3::Up);
        if (glm::dot(heading, heading) >= 1e-8f) {
            const Quaternion upright = LookRotation(glm::normalize(heading), Vec3::Up);
            const float angle = QuatAngle(rotation, upright);
            const float maxStep = UPRIGHT_RATE * dt;
            // Turns by at most maxStep: 90 degrees away with a step of 3 covers 1/30 of the arc.
            // The first case also keeps a zero angle out of the division.
            const Quaternion next = angle <= maxStep ? upright : glm::slerp(rotation, upright, maxStep / angle);
            body.MoveRotation(glm::normalize(next));
        }
    }
    if (_chargeProgress <= 0.0f) _isJumping = false;
}

void Jumper::OnPlayerKilled() {
    _playerAlive = false;
    _chargeProgress = 0.0f;
    _isJumping = false;
}

// The car comes back at a spawn point: that move is no motion of the car.
void Jumper::OnPlayerRevived() {
    _playerAlive = true;
    if (_playerRigidbody) _prevPosition = _playerRigidbody->Position();
}

void Jumper::OnSessionStart() { _sessionActive = true; }

// Clears the charge and any running jump, so neither carries over into the next session.
void Jumper::OnSessionEnd() {
    _sessionActive = false;
    _chargeProgress = 0.0f;
    _isJumping = false;
}

} // namespace Crashmoor
