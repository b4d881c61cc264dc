#pragma once
// AudioManager: the game's sound and music service, one per scene, created on first use.
//
// For now it only remembers which music the game asked for and counts the effects asked for
// (by type, placed or flat); playing clips, the source pool and the sound switch come with the
// sound service itself. Asking for NoMusic, or for the music already asked for, changes nothing.

#include "audio/MusicType.h"
#include "audio/SoundType.h"
#include "platform/core/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class AudioManager : public Component {
public:
    // The scene's manager; when there is none, an object "AudioManager" is created in the
    // current world with one.
    static Ref<AudioManager> GetCurrent();

    static void PlayMusic(MusicType music);
    // A one-shot effect placed at a world position, and a flat one.
    static void PlayEffect(SoundType soundType, const Vector3& position);
    static void PlayEffect(SoundType soundType);

    // The music last asked for (NoMusic before any).
    MusicType PlayingMusicType() const { return _playingMusicType; }
    // How many effects of a type were asked for since the manager was made.
    int EffectRequests(SoundType type) const { return _effectRequests[static_cast<int>(type)]; }

    void Awake() override;
    void OnDestroy() override;

private:
    MusicType _playingMusicType = MusicType::NoMusic;
    int _effectRequests[8] = {};
    static inline Ref<AudioManager> s_current;
};

} // namespace Crashmoor
