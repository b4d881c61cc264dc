/*
 * Fades one looping source in and out after a polled value. Initialize must run first, since
 * Update does nothing until it has; the sound events and SetRunning merely set flags, which Update
 * acts on in the next frame.
 */
#include "audio/SoundEffectController.h"

#include "audio/AudioManager.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace Crashmoor {

void SoundEffectController::Initialize(std::function<float()> getVolume, float i_spatial, std::shared_ptr<AudioClip> clip,
                                       float i_minValueForActivation) {
    AudioSource* source = GetGameObject().AddComponent<AudioSource>();
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(i_spatial);
    source->SetPausesWithGame(true);
    source->SetClip(std::move(clip));
    _audioSource = source;
    _getVolume = std::move(getVolume);
    _minValueForActivation = i_minValueForActivation;
    // The events report only changes, so the present state has to be read once here.
    _soundEnabled = AudioManager::SoundEnabled();
    _onSoundEnabled = AudioManager::OnSoundEnabledEvent.Subscribe([this] { _soundEnabled = true; });
    _onSoundDisabled = AudioManager::OnSoundDisabledEvent.Subscribe([this] { _soundEnabled = false; });
    _isInitialized = true;
}

void SoundEffectController::Stop() {
    if (AudioSource* source = _audioSource.Get()) source->Stop();
    _clipIsPlaying = false;
}

void SoundEffectController::Update() {
    AudioSource* source = _audioSource.Get();
    if (!_isInitialized || !source) return;
    _clipIsPlaying = source->IsPlaying();
    if (_soundEnabled && _running) {
        const float v = _getVolume ? _getVolume() : 0.0f;
        const bool wanted = v >= _minValueForActivation;
        if (!_clipIsPlaying) {
            if (wanted) {
                source->SetVolume(0.0f);
                source->Play();
            }
        } else {
            // A full fade takes about one second: a 0.02 s frame moves the volume by at most 0.02.
            source->SetVolume(MoveTowards(source->Volume(), wanted ? 1.0f : 0.0f, Time::DeltaTime()));
            // The `!wanted` test spares a loop that is wanted but still at volume 0, as after a
            // frame of zero length.
            if (source->Volume() <= 0.0f && !wanted) source->Stop();
        }
    } else if (_clipIsPlaying) {
        source->Stop();
    }
    // Read again because Play or Stop above may have changed it during this frame.
    _clipIsPlaying = source->IsPlaying();
}

} // namespace Crashmoor
