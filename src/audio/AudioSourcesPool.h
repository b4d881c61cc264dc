#pragma once
// AudioSourcesPool: the placed sound effects of the sound service, on a fixed set of spatial
// sources used round robin.
//
// A request is dropped when the same sound was started less than MIN_SOUND_TIME_GAP seconds
// ago within MIN_SAME_SOUND_DISTANCE metres of it (one crash heard once, not once per contact
// point). Otherwise the next source in turn plays it, even if it is still sounding, so at most
// _maxCount effects sound at a time and the oldest gives way. Times are game seconds.

#include "audio/SoundType.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <optional>
#include <vector>

#include <utility>

namespace Crashmoor {

class AudioSource;
class GameObject;

class AudioSourcesPool {
public:
    static constexpr float MIN_SAME_SOUND_DISTANCE = 0.5f; // metres
    static constexpr double MIN_SOUND_TIME_GAP = 0.35;     // seconds

    struct PlayedSoundInfo {
        Crashmoor::SoundType SoundType;
        Vector3 PlayPosition;
        double Time;
    };

    AudioSourcesPool() = default;
    // Makes `count` child objects "audioSource" under `parent`, each with a spatial source.
    AudioSourcesPool(GameObject& parent, int count);

    // Plays the sound at `pos` unless it repeats a recent one; true when played. `listenerBehind`
    // is how far the listener is from the player's car (metres): the crashes' linear roll-off
    // starts there (CrashRolloff).
    bool TryPlaySound(SoundType soundType, const Vector3& pos, double now, float listenerBehind = 0.0f);

    // The crashes' roll-off (minimum, maximum distance in metres) for a listener `behind`
    // metres from the player's car. The listener rides with the camera, well behind the car,
    // while the crashes' range (MAX_EFFECT_RANGE) is counted from the car: a crash is at full
    // level from the listener to a metre past the car, and fades to silence only at four times
    // the range beyond it, so every crash within the range is heard near full level (one at
    // the range's far side at three quarters).
    static std::pair<float, float> CrashRolloff(float behind);
    // The crashes' own level: at full level a heavy crash over the engines would clip the mix.
    static constexpr float CRASH_VOLUME = 0.8f;
    static constexpr float DEFAULT_MIN_DISTANCE = 1.0f;  // metres: the other effects' roll-off
    static constexpr float DEFAULT_MAX_DISTANCE = 30.0f;
    void StopAll();

    int ActiveIndex() const { return _activeIndex; }
    int MaxCount() const { return _maxCount; }
    AudioSource* Source(int index) const;
    const std::optional<PlayedSoundInfo>& Played(int index) const { return _playedSoundsInfo[static_cast<size_t>(index)]; }

private:
    int _activeIndex = 0;
    std::vector<Ref<AudioSource>> _sources;
    std::vector<std::optional<PlayedSoundInfo>> _playedSoundsInfo;
    int _maxCount = 0;
};

} // namespace Crashmoor
