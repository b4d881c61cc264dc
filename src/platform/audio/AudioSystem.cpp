/*
 * Moves the sources' play state on at the start of a frame and sends their gain, pitch and
 * direction to the backend in Render. Both passes walk one list of unowned pointers, which sources
 * join in Awake and leave in OnDestroy. ParamsFor serves Render and AudioSource::Play alike, so a
 * sound starts with the values an update would give it.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace Crashmoor {

AudioSystem::~AudioSystem() {
    // A source that outlives the system then skips Remove in its OnDestroy, and its Play does
    // nothing.
    for (AudioSource* s : _sources) s->_system = nullptr;
}

void AudioSystem::Add(AudioSource& source) { _sources.push_back(&source); }

void AudioSystem::Remove(AudioSource& source) { std::erase(_sources, &source); }

void AudioSystem::AddListener(AudioListener& listener) {
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end()) _listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(_listeners, &listener); }

void AudioSystem::BeginFrame() {
    const double seconds = _world.GetClock().unscaledDeltaTime;
    const bool paused = _world.GetClock().paused;
    // A source that stops here may not leave the list, so plain indices are safe.
    for (size_t i = 0; i < _sources.size(); ++i) {
        AudioSource& source = *_sources[i];
        // Must come before Advance, or a source would still move on in the frame that pauses it.
        source.Hold(paused && source.PausesWithGame());
        source.Advance(seconds);
    }
}

void AudioSystem::Render() {
    IAudioBackend& backend = Audio::Backend();
    const uint32_t generation = Audio::Generation();
    for (AudioSource* s : _sources) {
        if (!s->_playing || s->_voice < 0 || s->_voiceGeneration != generation) continue;
        backend.Update(s->_voice, ParamsFor(*s));
    }
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& source) const {
    VoiceParams p;
    p.pitch = source.Pitch();
    p.loop = source.Loop();
    const float blend = source.SpatialBlend();
    float gain = source.Volume();
    if (blend > 0.0f) {
        Vector3 listenerPosition{0.0f};
        Quaternion listenerRotation = QuatIdentity;
        if (AudioListener* listener = Listener()) {
            listenerPosition = listener->GetTransform().Position();
            listenerRotation = listener->GetTransform().Rotation();
        }
        // The inverse rotation puts the offset in the listener's own frame; its length stays the
        // distance in metres.
        const Vector3 offset = glm::conjugate(listenerRotation) * (source.GetTransform().Position() - listenerPosition);
        const float distance = glm::length(offset);
        const float fade = DistanceGain(source.RolloffMode(), distance, source.MinDistance(), source.MaxDistance());
        // A blend of 0.5 with a fade of 0.2 leaves 0.6 of the volume.
        gain *= (1.0f - blend) + blend * fade;
        // At the listener's own position the direction stays zero, which is centred, and nothing
        // is divided by zero.
        if (distance > 1e-4f) p.direction = offset / distance * blend;
    }
    p.gain = gain;
    return p;
}

int AudioSystem::PlayingCount() const {
    int n = 0;
    for (const AudioSource* s : _sources) n += s->IsPlaying() ? 1 : 0;
    return n;
}

} // namespace Crashmoor
