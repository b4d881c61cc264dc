#pragma once
// AudioManager: the game's sound and music service, one per scene, created on first use.
//
// For now it only remembers which music the game asked for; playing clips, effects and the
// sound switch come with the sound service itself. Asking for NoMusic, or for the music
// already asked for, changes nothing.

#include "audio/MusicType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class AudioManager : public Component {
public:
    // The scene's manager; when there is none, an object "AudioManager" is created in the
    // current world with one.
    static Ref<AudioManager> GetCurrent();

    static void PlayMusic(MusicType music);

    // The music last asked for (NoMusic before any).
    MusicType PlayingMusicType() const { return _playingMusicType; }

    void Awake() override;
    void OnDestroy() override;

private:
    MusicType _playingMusicType = MusicType::NoMusic;
    static inline Ref<AudioManager> s_current;
};

} // namespace Crashmoor
