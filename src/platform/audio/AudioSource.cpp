/*
 * Keeps a sound's play state and position in its own fields and mirrors them to a backend voice
 * when it has one. Awake limits the authored values and joins the world's audio system, which then
 * calls Hold and Advance each frame. The voice is made on the first Play and reused, but it counts
 * only while its stored generation matches Audio::Generation().
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSystem.h"
#include "platform/resources/FieldReader.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {

void AudioSource::Describe(Fields<AudioSource>& f) {
    CM_FIELD(f, _clip);
    CM_FIELD(f, _loop);
    CM_FIELD(f, _playOnAwake);
    CM_FIELD(f, _volume);
    CM_FIELD(f, _pitch);
    CM_FIELD(f, _spatialBlend);
    CM_FIELD(f, _rolloffMode);
    CM_FIELD(f, _minDistance);
    CM_FIELD(f, _maxDistance);
    CM_FIELD(f, _pausesWithGame);
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }
// The lower limit keeps the play position moving forward, so a one-shot still ends.
void AudioSource::SetPitch(float pitch) { _pitch = std::clamp(pitch, 0.01f, 4.0f); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float metres) { _minDistance = std::max(metres, 0.01f); }
void AudioSource::SetMaxDistance(float metres) { _maxDistance = std::max(metres, 0.01f); }

void AudioSource::Awake() {
    // Authored values go through the same limits as values set in code.
    SetVolume(_volume);
    SetPitch(_pitch);
    SetSpatialBlend(_spatialBlend);
    SetMinDistance(_minDistance);
    SetMaxDistance(_maxDistance);
    _system = &GetWorld().GetOrCreateSystem<AudioSystem>();
    _system->Add(*this);
    // Comes after joining, because Play returns at once without a system.
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    if (_voice >= 0 && _voiceGeneration == Audio::Generation()) Audio::Backend().DestroyVoice(_voice);
    _voice = -1;
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

bool AudioSource::EnsureVoice() {
    if (_voice >= 0 && _voiceGeneration == Audio::Generation()) return true;
    // A voice number from another generation is replaced, not destroyed: the current backend did
    // not hand it out.
    _voice = Audio::Backend().CreateVoice();
    _voiceGeneration = Audio::Generation();
    return _voice >= 0;
}

void AudioSource::Play() {
    if (!_clip || !_system || !IsActiveAndEnabled()) return;
    _length = _clip->Length(); // decodes the clip on its first play
    _time = 0.0;
    _held = false;
    _playing = _length > 0.0;
    // The play state is already set here, so a source that gets no voice still runs its time and
    // ends.
    if (!_playing || !EnsureVoice()) return;
    Audio::Backend().Start(_voice, *_clip, _system->ParamsFor(*this));
}

void AudioSource::Stop() {
    if (!_playing) return;
    _playing = false;
    _held = false;
    _time = 0.0;
    if (_voice >= 0 && _voiceGeneration == Audio::Generation()) Audio::Backend().Stop(_voice);
}

void AudioSource::Hold(bool hold) {
    if (hold == _held || (hold && !_playing)) return;
    _held = hold;
    if (_voice < 0 || _voiceGeneration != Audio::Generation()) return;
    if (hold) Audio::Backend().Pause(_voice);
    else Audio::Backend().Resume(_voice);
}

void AudioSource::Advance(double seconds) {
    if (!_playing || _held) return;
    _time += seconds * _pitch;
    if (_time < _length) return;
    if (_loop) {
        // Keeps the overshoot: in a 2 s clip, 1.9 s plus 0.05 s at pitch 4 is 2.1, which wraps to
        // 0.1.
        _time = std::fmod(_time, _length);
    } else {
        Stop();
    }
}

} // namespace Crashmoor
