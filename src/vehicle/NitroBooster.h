#pragma once
// NitroBooster: the player's nitro. A component of the player's driver ("Main/PLAYER").
//
// While the player asks for nitro (the controls' IsNitroEnabled: the player's input module
// serves INitroControls; or seconds of forced nitro from Activate), is alive and the car has
// a wheel on the ground, nitro burns: each physics step the car is pushed along its own
// forward axis, the exhaust flames play, the camera's field of view widens and the radial
// blur grows (both towards 1 in 1 s). The tank (0 .. 1) lasts NITRO_MAX_TIME (3 s) of burning
// and refills from empty in NITRO_REPLENISH_TIME (10 s) while not burning; each point the
// player scores adds NITRO_REPLENISH_PER_SCORE, a kill fills it (the scoreboard tells it so:
// NitroRefill). When it runs dry while burning, nitro stops and OnNitroDepletedEvent is
// raised (the controls then stop asking for it). Leaving the ground stops the burn at once;
// it relights on landing if still wanted. After nitro the field of view eases back in 1 s
// and the blur in 0.25 s.
//
// It acts only while a fight runs. The player is CarBehaviourScript::PlayerDriver(): its death
// pauses it (the component disables itself) and the respawn resumes it with the new car; the
// session end stops it for good.
// Flames come from the car model's NitroEmittersHost, which hands them over. The lens is the
// component of the fight that serves INitroLens (the follow camera), found when first needed.

#include "audio/SoundEffectController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"
#include "vehicle/INitroLens.h"

namespace Crashmoor {

template <class T>
class Fields;
class CarBehaviourScript;
class CarController;
class ParticleSystem;
class Rigidbody;

// What asks for nitro: the player's controls (the input module).
class INitroControls {
public:
    virtual ~INitroControls() = default;
    // The controls ask for nitro now.
    virtual bool IsNitroEnabled() const = 0;
};

class NitroBooster : public Component, public ISessionObject {
public:
    static constexpr float NITRO_REPLENISH_TIME = 10.0f;      // seconds, empty to full
    static constexpr float NITRO_REPLENISH_PER_SCORE = 0.001f; // tank share per point scored
    static constexpr float NITRO_MAX_TIME = 3.0f;             // seconds, full to empty

    bool IsNitroEnabled() const { return _isNitroEnabled; }
    float NitroValue() const { return _nitroValue; }
    // 0 .. 1: how far the screen effects and the nitro sound have come.
    float CameraFovEffect() const { return _cameraFovEffect; }
    float RadialBlurEffect() const { return _radialBlurEffect; }
    float NitroProgress() const { return _nitroProgress; }

    // Burns nitro for `time` seconds whatever the controls say (the tutorial's lesson).
    void Activate(float time);
    // Lights the nitro: false when already burning or the tank is empty.
    bool TryActivate();
    // Stops burning (if burning).
    void Deactivate();
    void ReplenishNitro(float x);
    void AssignEmitters(const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b);
    void ClearEmitters(const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b);

    // The scoreboard's reports of the player's hits and kills.
    void OnPlayerScored(int score);
    void OnPlayerKill();

    void OnSessionStart() override;
    void OnSessionEnd() override;

    Event<> OnNitroDepletedEvent;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Describe(Fields<NitroBooster>& f);

private:
    void AssignCar();
    void StopEffects();
    void StopBurning();
    void OnKilled();
    void OnRespawned();
    void SetCameraFov(float effect);

    float _massCf = 5.0f;
    Ref<ParticleSystem> _emitter0;
    Ref<ParticleSystem> _emitter1;
    bool _isNitroEnabled = false;
    bool _sessionStarted = false;
    bool _isActive = true;
    float _cameraFovEffect = 0.0f;
    float _nitroProgress = 0.0f;
    float _addedTime = 0.0f;
    float _radialBlurEffect = 0.0f;
    float _carNitroCf = 1.0f;
    float _nitroValue = 1.0f;
    Ref<CarBehaviourScript> _player;
    Ref<CarController> _playerCar;
    Ref<Rigidbody> _playerBody;
    Ref<Component> _inputModule; // a component that is INitroControls
    Ref<Component> _lens;        // a component that is INitroLens
    Ref<SoundEffectController> _soundEffectController;

    Subscription _killedSubscription;
    Subscription _respawnedSubscription;
    SessionSubscription _sessionSubscription;
};

} // namespace Crashmoor
