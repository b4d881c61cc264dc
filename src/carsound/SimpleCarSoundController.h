#pragma once
// SimpleCarSoundController: the engine sound of a computer-driven car, on its car model.
//
// One looping source (spatial blend 0.8, heard up to 25 m) plays the loop of the car's sound
// pack that fits what the car does, chosen whenever its accelerator status changes or it
// starts braking (ChooseState). Idling keeps the last loop going. It sounds only while a
// session runs and sound is on; it follows the session's and the sound switch's events and
// re-checks at the next frame. When the car is destroyed it plays the explosion where the car
// was and its engine falls silent. The car controller adds it (AdvancedCarSoundController
// for the player's car) and calls Initialize once.
//
// Two mends to the rules as first written: reversing under throttle plays the pack's reverse
// loop (the rule asked for an acceleration progress that reversing never has), and after the
// sources were stopped (sound switched off, session ended) the next check starts the current
// loop again even when the chosen state has not changed.

#include "audio/CarSoundPack.h"
#include "audio/EngineSoundState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "vehicle/AcceleratorStatus.h"

#include <memory>

namespace Crashmoor {

class CarController;
class GameManager;
class GameObject;

class SimpleCarSoundController : public Component {
public:
    static constexpr float MAX_DISTANCE = 25.0f;         // metres
    static constexpr float OTHER_CARS_SPATIAL = 0.8f;
    static constexpr float BRAKING_SPEED_CF = 0.5f;      // braking sounds above this share of top speed
    static constexpr float FULL_THROTTLE_PROGRESS = 0.9f; // full throttle above this acceleration progress

    // Adds the right controller for the car (advanced for the player's) to its model and
    // initialises it.
    static SimpleCarSoundController* AddTo(CarController& car, GameObject& model);
    // The same as the car's model fitter (CarController::AddModelFitter).
    static void FitTo(CarController& car, GameObject& model);

    // The engine state for what a car does.
    static EngineSoundState ChooseState(AcceleratorStatus status, float accelerationProgress, float speedCf, bool isBraking);

    void Initialize(CarController& i_car);

    bool PlaySounds() const { return _sessionStarted && _isActivated; }
    EngineSoundState EngineState() const { return _engineSoundState; }
    bool IsPrepared() const { return _isPrepared; }
    float SourcesSpatial() const { return _sourcesSpatial; }
    AudioSource* EngineSource() const { return _audioSource.Get(); }
    const std::shared_ptr<const CarSoundPack>& SoundPack() const { return _carSoundPack; }

    void Update() override;

protected:
    virtual void PrepareSources();
    virtual void StartPlayClip(const std::shared_ptr<AudioClip>& clip);
    virtual void StopSources();
    AudioSource* CreateSource();
    CarController* Car() const;

    Ref<AudioSource> _audioSource;

private:
    void Prepare();
    void OnAcceleratorStatusChanged(AcceleratorStatus status);
    void OnCarKilled();
    void OnSoundEnabled();
    void StopAndRemember();

    bool _isActivated = false;
    bool _sessionStarted = false;
    bool _subscribedToDisableSound = false;
    bool _subscribedToEnableSound = false;
    bool _isPrepared = false;
    bool _checkPlayConditions = false;
    bool _sourcesStopped = false; // stopped since the last clip started
    float _sourcesSpatial = 1.0f;
    EngineSoundState _engineSoundState = EngineSoundState::Disabled;
    std::shared_ptr<AudioClip> _lastClip; // the engine loop last started
    Ref<CarController> _carController;
    std::shared_ptr<const CarSoundPack> _carSoundPack;
    Ref<GameManager> _gameManager;

    Subscription _onSessionStart, _onSessionEnd, _onManagerDestroyed;
    Subscription _onSoundEnabled, _onSoundDisabled;
    Subscription _onStatus, _onBraking, _onKilled;
};

} // namespace Crashmoor
