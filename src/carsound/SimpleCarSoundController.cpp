/*
 * Turns a car's driving status into engine loops. Initialize links the controller to the car and
 * the session, and Prepare creates the sources and subscribes to the car once sound is on. From
 * then on status changes go straight to OnAcceleratorStatusChanged, which picks a state, finds its
 * clip and hands it to the virtual StartPlayClip. Session and sound switch events mostly just set
 * flags, and the next Update starts or stops the engine from them. Sound needs three things at
 * once: _isActivated, _sessionStarted and a living car.
 */
#include "carsound/SimpleCarSoundController.h"

#include "audio/AudioManager.h"
#include "carsound/AdvancedCarSoundController.h"
#include "platform/audio/Audio.h"
#include "session/GameManager.h"
#include "vehicle/CarController.h"
#include "vehicle/CarSettings.h"

namespace Crashmoor {

// The class is chosen before Initialize runs, because Initialize may reach the virtual
// PrepareSources, which creates the sources that suit that class.
SimpleCarSoundController* SimpleCarSoundController::AddTo(CarController& car, GameObject& model) {
    SimpleCarSoundController* controller = car.IsPlayersCar() ? model.AddComponent<AdvancedCarSoundController>()
                                                              : model.AddComponent<SimpleCarSoundController>();
    controller->Initialize(car);
    return controller;
}

void SimpleCarSoundController::FitTo(CarController& car, GameObject& model) { AddTo(car, model); }

// Both limits are strict. Accelerating at progress 0.95 gives FullThrottle, at exactly 0.9 still
// Accelerating. Idle while braking at speed share 0.6 gives Braking, at 0.4 Disabled. Speed and
// braking matter only when idle, progress only when accelerating.
EngineSoundState SimpleCarSoundController::ChooseState(AcceleratorStatus status, float accelerationProgress, float speedCf,
                                                       bool isBraking) {
    switch (status) {
    case AcceleratorStatus::Idle:
        return speedCf > BRAKING_SPEED_CF && isBraking ? EngineSoundState::Braking : EngineSoundState::Disabled;
    case AcceleratorStatus::Accelerate:
        return accelerationProgress > FULL_THROTTLE_PROGRESS ? EngineSoundState::FullThrottle : EngineSoundState::Accelerating;
    case AcceleratorStatus::Backway:
        // Reversing under throttle is what the reverse loop is for.
        return EngineSoundState::Backway;
    }
    return EngineSoundState::Disabled;
}

CarController* SimpleCarSoundController::Car() const { return _carController.Get(); }

void SimpleCarSoundController::Initialize(CarController& i_car) {
    _carController = &i_car;
    _gameManager = GameManager::Current();
    if (GameManager* manager = _gameManager.Get()) {
        _onSessionEnd = manager->OnSessionEndEvent.Subscribe([this] {
            _sessionStarted = false;
            _checkPlayConditions = true;
        });
        _onSessionStart = manager->OnSessionStartEvent.Subscribe([this] {
            _sessionStarted = true;
            _checkPlayConditions = true;
        });
        // Without a manager no later session start can arrive, so the engine stays silent from
        // here on.
        _onManagerDestroyed = manager->OnGameManagerDestroyedEvent.Subscribe([this] {
            _gameManager = nullptr;
            _sessionStarted = false;
            _checkPlayConditions = true;
        });
        // The session may already be running when the car is built, and its start event would then
        // have been missed.
        _sessionStarted = manager->SessionStarted();
    } else {
        _sessionStarted = false;
    }
    if (AudioManager::SoundEnabled()) {
        Prepare();
    } else if (!_subscribedToEnableSound) {
        _subscribedToEnableSound = true;
        _onSoundEnabled = AudioManager::OnSoundEnabledEvent.Subscribe([this] { OnSoundEnabled(); });
    }
}

// The first switch-on does the preparation that Initialize put off; later ones only ask Update for
// a fresh check, so the car events are not subscribed again.
void SimpleCarSoundController::OnSoundEnabled() {
    _isActivated = true;
    if (!_isPrepared) {
        Prepare();
    } else {
        _checkPlayConditions = true;
    }
}

void SimpleCarSoundController::Prepare() {
    // The switch is followed both ways for the controller's whole life: switching sound on
    // again after a switch-off brings the engine back.
    if (!_subscribedToEnableSound) {
        _subscribedToEnableSound = true;
        _onSoundEnabled = AudioManager::OnSoundEnabledEvent.Subscribe([this] { OnSoundEnabled(); });
    }
    if (!_subscribedToDisableSound) {
        _subscribedToDisableSound = true;
        _onSoundDisabled = AudioManager::OnSoundDisabledEvent.Subscribe([this] {
            _isActivated = false;
            _checkPlayConditions = true;
        });
    }
    CarController* car = Car();
    // Leaving here keeps _isPrepared false, so the next switch-on tries again. The two flags above
    // stop that retry from subscribing twice.
    if (!car) return;
    _carSoundPack = car->CarSettings() ? car->CarSettings()->CarSoundPack() : CarSoundPack::Default();
    _isActivated = true;
    // The car is being built while the fight loads: decode what it will play now.
    if (_carSoundPack) {
        const bool decode = Audio::Backend().PlaysSamples();
        for (const auto& clip : {_carSoundPack->_fullThrottle, _carSoundPack->_acceleration, _carSoundPack->_brakes, _carSoundPack->_backway})
            if (clip) clip->Preload(decode);
    }
    if (car->IsPlayersCar()) AudioManager::PreloadFightSounds();
    // The order matters: CreateSource reads _sourcesSpatial, and the player's controller takes the
    // brakes clip from _carSoundPack, so both must be set before PrepareSources runs.
    if (!_audioSource) {
        _sourcesSpatial = car->IsPlayersCar() ? 0.0f : OTHER_CARS_SPATIAL;
        PrepareSources();
    }
    _onStatus = car->OnAcceleratorStatusChanged.Subscribe([this](AcceleratorStatus s) { OnAcceleratorStatusChanged(s); });
    // Braking is passed on as Idle because ChooseState looks at IsBraking only in that case.
    _onBraking = car->OnBrakingEvent.Subscribe([this] { OnAcceleratorStatusChanged(AcceleratorStatus::Idle); });
    _onKilled = car->OnCarKilled.Subscribe([this] { OnCarKilled(); });
    // Catches up with a car that is already moving. It needs _isActivated set above, and does
    // nothing until a session runs.
    OnAcceleratorStatusChanged(car->AcceleratorStatus());
    _isPrepared = true;
}

AudioSource* SimpleCarSoundController::CreateSource() {
    AudioSource* source = GetGameObject().AddComponent<AudioSource>();
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(_sourcesSpatial);
    // Silent until a clip starts: the simple controller then jumps to full volume, the player's
    // one fades up in Update.
    source->SetVolume(0.0f);
    source->SetMaxDistance(MAX_DISTANCE);
    source->SetPausesWithGame(true);
    return source;
}

void SimpleCarSoundController::PrepareSources() { _audioSource = CreateSource(); }

void SimpleCarSoundController::StartPlayClip(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return; // idling: the last loop goes on
    if (AudioSource* source = _audioSource.Get()) {
        source->SetClip(clip);
        source->SetVolume(1.0f);
        source->Play();
    }
}

void SimpleCarSoundController::StopSources() {
    if (AudioSource* source = _audioSource.Get()) source->Stop();
}

// Leaves _engineSoundState and _lastClip alone, so that a later check can resume the same loop.
void SimpleCarSoundController::StopAndRemember() {
    StopSources();
    _sourcesStopped = true;
}

void SimpleCarSoundController::OnAcceleratorStatusChanged(AcceleratorStatus status) {
    CarController* car = Car();
    if (!_isActivated || !_sessionStarted || !car) return;
    const EngineSoundState state = ChooseState(status, car->AccelerationProgress(), car->SpeedCf(), car->IsBraking());
    // A repeated state must not restart its loop from the beginning. After a stop the same state
    // has to pass, or the engine would stay silent until the driver did something else.
    if (state == _engineSoundState && !_sourcesStopped) return;
    _engineSoundState = state;
    std::shared_ptr<AudioClip> clip = _carSoundPack ? _carSoundPack->GetClip(state) : nullptr;
    // After a stop an idle car picks up the loop it had, instead of staying silent.
    if (!clip && _sourcesStopped) clip = _lastClip;
    // With no clip and none remembered, _sourcesStopped stays true, so the next status change
    // tries again.
    if (clip) {
        _lastClip = clip;
        _sourcesStopped = false;
    }
    StartPlayClip(clip);
}

// The explosion is placed at this model's position. Clearing _carController is what keeps the
// wreck silent for good: switching sound on again sets _isActivated, but the check in Update then
// finds no car and stops the sources.
void SimpleCarSoundController::OnCarKilled() {
    AudioManager::PlayEffect(SoundType::CarExplosion, GetTransform().Position());
    // A wreck has no engine.
    _carController = nullptr;
    _isActivated = false;
    StopAndRemember();
}

// Costs one test on frames where no session or switch event came in. Several events before one
// frame lead to a single check against the final flags.
void SimpleCarSoundController::Update() {
    if (!_checkPlayConditions) return;
    CarController* car = Car();
    if (_isActivated && _sessionStarted && car) {
        OnAcceleratorStatusChanged(car->AcceleratorStatus());
    } else {
        StopAndRemember();
    }
    _checkPlayConditions = false;
}

} // namespace Crashmoor
