/*
 * Plays placed effects on a ring of reusable sources. TryPlaySound checks the records of recent
 * effects for a repeat, takes the slot at _activeIndex, sets up its source for the sound type and
 * stores a new record under the same index. Sources and records thus share their slot numbers, and
 * both vectors keep the size given at construction. The clip itself comes from
 * AudioManager::GetAudioClip at the moment of playing.
 */
#include "audio/AudioSourcesPool.h"

#include "audio/AudioManager.h"
#include "audio/SoundTypeExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Crashmoor {

AudioSourcesPool::AudioSourcesPool(GameObject& parent, int count)
    : _sources(static_cast<size_t>(count)), _playedSoundsInfo(static_cast<size_t>(count)), _maxCount(count) {
    for (int i = 0; i < count; ++i) {
        GameObject* slot = parent.GetWorld().CreateObject("audioSource", &parent);
        auto* source = slot->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
        source->SetSpatialBlend(1.0f);
        source->SetPausesWithGame(true);
        source->SetVolume(1.0f);
        _sources[static_cast<size_t>(i)] = source;
    }
}

AudioSource* AudioSourcesPool::Source(int index) const {
    return index >= 0 && index < _maxCount ? _sources[static_cast<size_t>(index)].Get() : nullptr;
}

std::pair<float, float> AudioSourcesPool::CrashRolloff(float behind) {
    // A negative `behind` counts as 0. With behind = 6 the result is {7, 67}: a crash 15 m past
    // the car is 21 m from the listener, 14 m into the 60 m fade, which leaves about 0.77 of the
    // level.
    const float near = std::max(0.0f, behind) + DEFAULT_MIN_DISTANCE;
    return {near, near + 4.0f * AudioManager::MAX_EFFECT_RANGE};
}

bool AudioSourcesPool::TryPlaySound(SoundType soundType, const Vector3& pos, double now, float listenerBehind) {
    // A default-made pool has no slots; leaving here also keeps the modulo below from dividing by
    // zero.
    if (_maxCount == 0) return false;
    constexpr float SAME_DISTANCE_SQUARED = MIN_SAME_SOUND_DISTANCE * MIN_SAME_SOUND_DISTANCE;
    // Expired records are cleared on the way. A dropped repeat does not renew the record it
    // matched, so under a steady stream of contacts the sound plays again 0.35 s after the last
    // one played.
    for (auto& entry : _playedSoundsInfo) {
        if (!entry) continue;
        if (now - entry->Time >= MIN_SOUND_TIME_GAP) {
            entry.reset();
        } else if (entry->SoundType == soundType && glm::dot(entry->PlayPosition - pos, entry->PlayPosition - pos) <= SAME_DISTANCE_SQUARED) {
            return false;
        }
    }
    const int slot = _activeIndex;
    _activeIndex = (_activeIndex + 1) % _maxCount;
    if (AudioSource* source = _sources[static_cast<size_t>(slot)].Get()) {
        source->GetTransform().SetPosition(pos);
        // The slot may last have played another type, so roll-off, distances and volume are all
        // set again before Play.
        const AudioRolloffMode mode = SoundTypeExtension::DefineRollofMode(soundType);
        source->SetRolloffMode(mode);
        const auto [minDistance, maxDistance] = mode == AudioRolloffMode::Linear
                                                    ? CrashRolloff(listenerBehind)
                                                    : std::pair{DEFAULT_MIN_DISTANCE, DEFAULT_MAX_DISTANCE};
        source->SetMinDistance(minDistance);
        source->SetMaxDistance(maxDistance);
        source->SetVolume(mode == AudioRolloffMode::Linear ? CRASH_VOLUME : 1.0f);
        source->SetClip(AudioManager::GetAudioClip(soundType));
        source->Play();
    }
    _playedSoundsInfo[static_cast<size_t>(slot)] = PlayedSoundInfo{soundType, pos, now};
    return true;
}

void AudioSourcesPool::StopAll() {
    for (auto& s : _sources)
        if (AudioSource* source = s.Get()) source->Stop();
}

} // namespace Crashmoor
