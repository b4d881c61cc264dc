#pragma once
// IAudioBackend: what the sound output does with the voices the engine asks for.
//
// The engine (AudioSystem) decides everything a player hears: which sources play, for how
// long, and at what gain and direction after roll-off and spatial blend. A backend only turns
// that into sound: OpenAL Soft on a real device, OpenAL's loopback device for tests
// (rendered on demand), or nothing at all (headless). A voice is one playing channel; its
// position is relative to the listener, in the game's frame (x right, y up, z forward), and
// its length is only a direction for panning (zero: centred). Main thread only.

#include "platform/core/Math.h"

namespace Crashmoor {

class AudioClip;

struct VoiceParams {
    float gain = 1.0f;     // 0 .. 1 after volume, roll-off and spatial blend
    float pitch = 1.0f;    // playback rate
    Vector3 direction{0.0f};
    bool loop = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;
    // Whether it plays samples (so clips are worth decoding ahead of their first play).
    virtual bool PlaysSamples() const { return true; }
    // A new voice, or -1 when the backend has none left.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    // Starts the clip from its beginning on the voice (replacing what it played).
    virtual void Start(int voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Update(int voice, const VoiceParams& params) = 0;
    // Holds a started voice where it is, and lets it go on from there.
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
};

} // namespace Crashmoor
