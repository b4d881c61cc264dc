/*
 * Runs the player's nitro as a small state machine driven by frames. Update decides whether the
 * nitro burns, moves the tank, the camera effect and the blur, and FixedUpdate only reads that
 * decision to push the body. Two flags gate both: _sessionStarted follows the session callbacks,
 * while _isActive is dropped by StopEffects and raised by Start and by a respawn. Start has to
 * find the player first, since the car, the body and the death and respawn subscriptions all come
 * from it. Scores and kills reach only the tank, through ReplenishNitro.
 */
#include "vehicle/NitroBooster.h"

#include "audio/AudioManager.h"
#include "audio/SoundEffectController.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/FieldReader.h"
#include "session/GlobalVariables.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"
#include "vehicle/CarSettings.h"

namespace Crashmoor {

void NitroBooster::Describe(Fields<NitroBooster>& f) {
    CM_FIELD(f, _massCf);
    CM_FIELD(f, _emitter0);
    CM_FIELD(f, _emitter1);
}

namespace {
// The component that asks for nitro: the player's input module.
Ref<Component> FindNitroControls(World& world) {
    // INitroControls is not itself a Component, so the cast goes across to the object's Component
    // side; when nothing is found the cast gives null and the Ref is empty.
    return Ref<Component>(dynamic_cast<Component*>(world.FindObjectOfType<INitroControls>()));
}
// The component whose lens widens with nitro: the follow camera.
Ref<Component> FindNitroLens(World& world) {
    return Ref<Component>(dynamic_cast<Component*>(world.FindObjectOfType<INitroLens>()));
}
} // namespace

void NitroBooster::Start() {
    _player = CarBehaviourScript::PlayerDriver();
    AssignCar();
    if (_player) {
        _killedSubscription = _player->OnKilledEvent.Subscribe([this] { OnKilled(); });
        _respawnedSubscription = _player->OnCarRespawnedEvent.Subscribe([this] { OnRespawned(); });
    }
    if (Ref<GameManager> manager = GameManager::Current()) {
        _inputModule = FindNitroControls(GetWorld());
        // The present state is read as well as subscribed to, so a booster that starts in a
        // running fight does not wait for a start call.
        _sessionStarted = manager->SessionStarted();
        _sessionSubscription = manager->Subscribe(*this);
    }
    // The nitro sound: a flat loop whose volume follows the nitro's progress, heard from 0.1.
    _soundEffectController = GetGameObject().AddComponent<SoundEffectController>();
    // The sound polls this lambda; it holds a Ref and tests it, so an emptied Ref reads as
    // progress 0.
    _soundEffectController->Initialize([self = Ref<NitroBooster>(this)] { return self ? self->_nitroProgress : 0.0f; }, 0.0f,
                                       AudioManager::GetAudioClip(SoundType::NitroEffect), 0.1f);
    _soundEffectController->SetRunning(_sessionStarted);
    _isActive = true;
}

// Runs at the start and again after each respawn. Without a car controller the body is taken from
// the player's own object, and _carNitroCf keeps its last value when no settings are found.
void NitroBooster::AssignCar() {
    _playerCar = _player ? _player->CarController() : Ref<CarController>();
    if (_playerCar) {
        _playerBody = _playerCar->GetComponent<Rigidbody>();
        if (const auto& settings = _playerCar->CarSettings()) _carNitroCf = settings->GetNitroCf();
    } else if (_player) {
        _playerBody = _player->GetComponent<Rigidbody>();
    }
}

bool NitroBooster::TryActivate() {
    if (_isNitroEnabled || _nitroValue <= 0.0f) return false;
    _isNitroEnabled = true;
    if (_emitter0) _emitter0->Play();
    if (_emitter1) _emitter1->Play();
    AudioManager::PlayEffect(SoundType::NitroActivated);
    return true;
}

// Sets the forced seconds rather than adding to them: 2 and then 3 leaves 3. The time is set even
// if TryActivate refuses, and the next Update judges it.
void NitroBooster::Activate(float time) {
    _addedTime = time;
    TryActivate();
}

// Leaves the progress values alone, so Update can ease the lens and the blur back instead of
// cutting them.
void NitroBooster::StopBurning() {
    _isNitroEnabled = false;
    if (_emitter0) _emitter0->Stop();
    if (_emitter1) _emitter1->Stop();
}

void NitroBooster::Deactivate() {
    if (_isNitroEnabled) StopBurning();
}

// The clamp keeps the tank within 0 to 1: at 0.9, a score of 250 adds 0.25 and ends at 1.
void NitroBooster::ReplenishNitro(float x) { _nitroValue = Clamp01(_nitroValue + x); }

void NitroBooster::OnPlayerScored(int score) { ReplenishNitro(static_cast<float>(score) * NITRO_REPLENISH_PER_SCORE); }

void NitroBooster::OnPlayerKill() { ReplenishNitro(1.0f); }

void NitroBooster::AssignEmitters(const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b) {
    _emitter0 = a;
    _emitter1 = b;
}

// Each slot is emptied only if it still holds the emitter named here, so a late call from an old
// car model leaves a newer pair in place.
void NitroBooster::ClearEmitters(const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b) {
    if (_emitter0 == a) _emitter0 = nullptr;
    if (_emitter1 == b) _emitter1 = nullptr;
}

void NitroBooster::Update() {
    if (!_sessionStarted || !_isActive) return;
    const float dt = Time::DeltaTime();
    // The controls and the lens may appear after Start, so an empty reference is looked up again
    // each frame until it is filled.
    if (!_inputModule && GameManager::Current()) _inputModule = FindNitroControls(GetWorld());
    if (!_lens) _lens = FindNitroLens(GetWorld());
    const auto* module = dynamic_cast<const INitroControls*>(_inputModule.Get());

    const bool wanted = _addedTime > 0.0f || (module && module->IsNitroEnabled());
    const bool alive = _player && !_player->IsDead();
    const bool grounded = _playerCar && _playerCar->IsGrounded();
    // All three conditions are checked every frame, so losing any of them ends the burn in that
    // same frame.
    if (wanted && alive && grounded) {
        if (!_isNitroEnabled) TryActivate();
    } else {
        Deactivate();
    }

    if (_isNitroEnabled) {
        _addedTime = MoveTowards(_addedTime, 0.0f, dt);
        _nitroProgress = MoveTowards(_nitroProgress, 1.0f, dt);
        _cameraFovEffect = MoveTowards(_cameraFovEffect, 1.0f, dt);
        SetCameraFov(_cameraFovEffect);
        _radialBlurEffect = MoveTowards(_radialBlurEffect, 1.0f, dt);
        GlobalVariables::RadialBlurValue = _radialBlurEffect;
        // Dividing by the full time makes the rate independent of the frame rate: at 60 frames a
        // second a frame takes 1/180 of the tank, so a full one lasts 180 frames, or 3 s.
        _nitroValue = MoveTowards(_nitroValue, 0.0f, dt / NITRO_MAX_TIME);
        if (_nitroValue <= 0.0f) {
            Deactivate();
            // Listeners must stop asking here: the tank refills a little on the next frame, and a
            // standing request could then light it again for an instant.
            OnNitroDepletedEvent.Invoke();
        }
    } else {
        _nitroProgress = 0.0f;
        // A break in the burn also drops the forced seconds left, so only the controls can relight
        // the nitro afterwards.
        _addedTime = 0.0f;
        _cameraFovEffect = MoveTowards(_cameraFovEffect, 0.0f, dt);
        SetCameraFov(_cameraFovEffect);
        _radialBlurEffect = MoveTowards(_radialBlurEffect, 0.0f, 4.0f * dt);
        GlobalVariables::RadialBlurValue = _radialBlurEffect;
        _nitroValue = MoveTowards(_nitroValue, 1.0f, dt / NITRO_REPLENISH_TIME);
    }
}

// The push is an acceleration (it does not divide by the mass) proportional to the mass and
// the step, as the car's tuning expects.
void NitroBooster::FixedUpdate() {
    if (!_isNitroEnabled || !_sessionStarted || !_isActive || !_playerBody) return;
    Rigidbody& body = *_playerBody;
    const Vector3 forward = body.Rotation() * Vec3::Forward;
    // With a mass of 1000, _carNitroCf 1, _massCf 5 and a step of 0.02 s the acceleration is 100.
    // Changing the physics step therefore changes the strength of the push.
    body.AddForce(forward * (body.Mass() * _carNitroCf * _massCf * Time::FixedDeltaTime()), ForceMode::Acceleration);
}

// The follow camera widens its lens by this share of its nitro field of view; with no camera
// (yet) the value is dropped and the next frame passes it again.
void NitroBooster::SetCameraFov(float effect) {
    if (auto* lens = dynamic_cast<INitroLens*>(_lens.Get())) lens->SetCameraFov(effect);
}

// Cuts everything at once instead of easing, because Update does nothing once _isActive is false.
// Dropping the car also makes the grounded test fail until AssignCar runs again.
void NitroBooster::StopEffects() {
    _isActive = false;
    _playerCar = nullptr;
    GlobalVariables::RadialBlurValue = 0.0f;
    SetCameraFov(0.0f);
    if (SoundEffectController* sound = _soundEffectController.Get()) sound->Stop();
    _nitroProgress = 0.0f;
    _isNitroEnabled = false;
    if (_emitter0) _emitter0->Stop();
    if (_emitter1) _emitter1->Stop();
}

void NitroBooster::OnKilled() {
    SetEnabled(false);
    StopEffects();
}

void NitroBooster::OnRespawned() {
    SetEnabled(true);
    _isNitroEnabled = false;
    _isActive = true;
    // StopEffects let go of the car at death, so the controller, body and nitro factor are fetched
    // anew.
    AssignCar();
}

void NitroBooster::OnSessionStart() {
    _sessionStarted = true;
    if (SoundEffectController* sound = _soundEffectController.Get()) sound->SetRunning(true);
}

void NitroBooster::OnSessionEnd() {
    _sessionStarted = false;
    if (SoundEffectController* sound = _soundEffectController.Get()) sound->SetRunning(false);
    StopEffects();
}

void NitroBooster::OnDestroy() {
    StopEffects();
    _sessionSubscription.Reset();
}

} // namespace Crashmoor
