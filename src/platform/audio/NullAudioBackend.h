#pragma once
// NullAudioBackend: plays nothing (headless runs, no sound card). The engine still keeps
// every source's play state and timing, so the game behaves the same with or without sound.

#include "platform/audio/IAudioBackend.h"

namespace Crashmoor {

class NullAudioBackend final : public IAudioBackend {
public:
    const char* Name() const override { return "null"; }
    bool PlaysSamples() const override { return false; }
    int CreateVoice() override { return _nextVoice++; }
    void DestroyVoice(int) override {}
    void Start(int, const AudioClip&, const VoiceParams&) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Update(int, const VoiceParams&) override {}

private:
    int _nextVoice = 0;
};

} // namespace Crashmoor
