#pragma once
// AudioManager: the game's single sound service, one per scene, created on first use.
//
// It plays one-shot effects placed in the world (through a pool of MAX_SOURCES_COUNT spatial
// sources that drops repeats, see AudioSourcesPool, and skips anything farther than
// MAX_EFFECT_RANGE metres from the player), flat effects, and one music track at a time.
// Clips come lazily from "Sound/" + the type's name and stay loaded for the whole run, across
// scenes and managers; the manager itself lives and dies with its scene.
//
// SoundEnabled switches everything: while it is off nothing starts, not even the record of
// which music was asked for; switching it on again resumes music only if music had started.
// SwitchSound (the UI's toggle) also tells the car sound controllers through the two events.
// Music does not loop by itself: when a track ends, another of the same kind follows (menu
// and victory music repeat; in a fight a random track, possibly the same one).
//
// Where the player is: PlayerPosition() is the player driver's position when there is one
// (the player locator, which the drivers' code sets at start-up; a test's player hook in its
// place), else the camera's (the camera hook, by default the scene's audio listener, which
// sits on the camera), else the origin.
// Main thread only.

#include "audio/AudioSourcesPool.h"
#include "audio/MusicType.h"
#include "audio/SoundType.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>

namespace Crashmoor {


class AudioManager : public Component {
public:
    static constexpr int MAX_SOURCES_COUNT = 8;
    static constexpr float MAX_EFFECT_RANGE = 15.0f; // metres from the player

    // The scene's manager; when there is none, an object "AudioManager" is created in the
    // current world with one (prepared at once).
    static Ref<AudioManager> GetCurrent();

    // A one-shot effect placed at a world position, and a flat one.
    static void PlayEffect(SoundType soundType, const Vector3& pos);
    static void PlayEffect(SoundType soundType);
    static void PlayMusic(MusicType music);
    // A clip of the type (a random variant for hits); null when the content has none.
    static std::shared_ptr<AudioClip> GetAudioClip(SoundType type);
    // Flips SoundEnabled, stops or resumes the current manager's sounds, raises the event.
    static void SwitchSound();
    static bool SoundEnabled() { return s_soundEnabled; }
    static Vector3 PlayerPosition();
    // Decodes the fight's effects and music now (the fight is loading), so that no clip's
    // first play costs a frame later: a fight track takes about 0.1 s to decode. When the
    // sound output plays no samples (headless) only the files' headers are read.
    static void PreloadFightSounds();

    // Sets SoundEnabled; switching off stops every sound of this manager, switching on
    // restarts its music if music had been started. Raises no event.
    void SetSoundActivity(bool x);

    using PositionHook = std::function<std::optional<Vector3>()>;
    // Where the game's player driver is (none when there is none). Set once at start-up.
    static void SetPlayerLocator(PositionHook locator) { s_playerLocator = std::move(locator); }
    // Replaces the locator, for tests (TEST_Reset removes it).
    static void SetPlayerPositionHook(PositionHook hook) { s_playerPositionHook = std::move(hook); }
    static void SetCameraPositionHook(PositionHook hook) { s_cameraPositionHook = std::move(hook); }

    static inline Event<> OnSoundEnabledEvent;
    static inline Event<> OnSoundDisabledEvent;

    // The music asked for (NoMusic before any).
    MusicType PlayingMusicType() const { return _playingMusicType; }
    bool MusicPlayerActivated() const { return _musicPlayerActivated; }
    AudioSource* MusicPlayer() const { return _musicPlayer.Get(); }
    AudioSource* InnerAudioSource() const { return _innerAudioSource.Get(); }
    const AudioSourcesPool& SourcesPool() const { return _sourcesPool; }
    // How many effects of a type were asked for since the manager was made (a test aid).
    int EffectRequests(SoundType type) const { return _effectRequests[static_cast<int>(type) & 7]; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Back to a fresh process: sound on, no clips looked up, default hooks (tests).
    static void TEST_Reset();

private:
    void Prepare();
    void StopAllSounds();
    AudioSource* FlatSource();
    static void CountRequest(SoundType type);

    bool _isPrepared = false;
    bool _musicPlayerActivated = false;
    MusicType _playingMusicType = MusicType::NoMusic;
    Ref<AudioSource> _musicPlayer;
    Ref<AudioSource> _innerAudioSource;
    AudioSourcesPool _sourcesPool;
    int _effectRequests[8] = {};

    static inline bool s_soundEnabled = true;
    static inline Ref<AudioManager> s_current;
    static inline PositionHook s_playerLocator;
    static inline PositionHook s_playerPositionHook;
    static inline PositionHook s_cameraPositionHook;
};

} // namespace Crashmoor
