#pragma once
// AudioSource: a sound player on a scene object: one clip, one-shot or looping, flat or
// placed at the object's position.
//
// Play starts the clip from its beginning (a clip already playing restarts); a one-shot clip
// stops by itself when it has played through at its pitch; Stop, disabling the component or
// deactivating its object stops it. Timing follows real time, not game time, so a slowed or
// stopped time scale does not freeze a sound half-way (a pause holds only the sources that
// pause with the game, below). The play state is the engine's own, kept the same
// on every backend: headless, IsPlaying and Time behave exactly as with a sound card.
//
// Spatial blend 0 is flat (the same in both ears, no fading with distance), 1 fully placed:
// gain falls off with the distance to the listener by the roll-off mode between the minimum
// and maximum distances (metres) and the sound comes from its direction; values between
// blend the two. The defaults suit the game's arenas: volume 1, pitch 1, flat, logarithmic
// roll-off from 1 m, maximum distance 30 m.
//
// A source that pauses with the game (engines, crashes, the nitro's roar) holds its place
// while the world clock is paused (the pause panel, a window out of focus) and goes on from
// there when the clock runs again; music and the menus' sounds play through a pause.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloffMode.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>

namespace Crashmoor {

template <class T>
class Fields;
class AudioSystem;

class AudioSource : public Component {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip (at pitch 1).
    double Time() const { return _time; }

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A new clip takes effect at the next Play; the one playing goes on until then.
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    AudioRolloffMode RolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float metres);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float metres);
    bool PausesWithGame() const { return _pausesWithGame; }
    void SetPausesWithGame(bool pauses) { _pausesWithGame = pauses; }
    // Held by a pause of the game: playing, but silent and standing still.
    bool IsHeld() const { return _held; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<AudioSource>& f);

private:
    friend class AudioSystem;
    bool EnsureVoice();
    // Moves the play position on by `seconds` of real time; a one-shot clip that ran out stops.
    void Advance(double seconds);
    // Holds or lets go of the voice as the game's pause asks.
    void Hold(bool hold);

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    bool _playOnAwake = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _spatialBlend = 0.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    float _minDistance = 1.0f;
    float _maxDistance = 30.0f;
    bool _pausesWithGame = false;

    bool _playing = false;
    bool _held = false;
    double _time = 0.0;
    double _length = 0.0;
    int _voice = -1;
    uint32_t _voiceGeneration = 0;
    AudioSystem* _system = nullptr;
};

} // namespace Crashmoor
