#pragma once
// LoopbackAudioBackend: the recording backend. OpenAL Soft mixes into memory instead of a
// sound card (the ALC_SOFT_loopback device), only when Render is called, so a test renders
// exactly the sound that a stretch of game would have made and can measure it. It also keeps
// a list of every clip started, with the gain and direction it started at.
//
// Depends on OpenAL Soft with ALC_SOFT_loopback (any 1.19 build has it); Create returns null
// where the extension is missing. Output is stereo 32-bit float at the rate asked for.

#include "platform/audio/OpenAlBackend.h"

#include <string>
#include <vector>

namespace Crashmoor {

class LoopbackAudioBackend final : public OpenAlBackend {
public:
    static std::unique_ptr<LoopbackAudioBackend> Create(int sampleRate = 48000);

    const char* Name() const override { return "loopback"; }
    int SampleRate() const { return _sampleRate; }

    // Mixes `frames` sample frames of what is playing now (interleaved left, right).
    std::vector<float> Render(int frames);
    std::vector<float> RenderSeconds(double seconds) { return Render(static_cast<int>(seconds * _sampleRate)); }

    struct Started {
        std::string clip; // the clip's name (its resource path)
        int voice;
        VoiceParams params;
    };
    const std::vector<Started>& StartedClips() const { return _started; }
    void ClearStarted() { _started.clear(); }

    void Start(int voice, const AudioClip& clip, const VoiceParams& params) override;

private:
    LoopbackAudioBackend(ALCdevice* device, ALCcontext* context, int sampleRate);

    int _sampleRate;
    void* _renderSamples = nullptr; // alcRenderSamplesSOFT
    std::vector<Started> _started;
};

// Loudness of rendered samples.
float PeakOf(const std::vector<float>& samples);
float RmsOf(const std::vector<float>& samples);

} // namespace Crashmoor
