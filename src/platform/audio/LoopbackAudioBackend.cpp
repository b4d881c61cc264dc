/*
 * Runs the OpenAL voices on a loopback device, logs each Start and mixes stereo samples when
 * asked. Create gives null if a step fails, closing the device if it was already open; after that
 * the backend's base class owns device and context. Each Render carries the mix on from the last
 * one.
 */
#include "platform/audio/LoopbackAudioBackend.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace Crashmoor {

std::unique_ptr<LoopbackAudioBackend> LoopbackAudioBackend::Create(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    // Extension functions are looked up at run time, so a library without them leads to null here.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    void* render = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !render) return nullptr;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return nullptr;
    if (!formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    // HRTF is turned off, so the output is not filtered for headphones. The final 0 ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto backend = std::unique_ptr<LoopbackAudioBackend>(new LoopbackAudioBackend(device, context, sampleRate));
    backend->_renderSamples = render;
    return backend;
}

LoopbackAudioBackend::LoopbackAudioBackend(ALCdevice* device, ALCcontext* context, int sampleRate)
    : OpenAlBackend(device, context, "loopback"), _sampleRate(sampleRate) {}

// Two floats per frame: 480 frames give 960, and a count of zero or less gives an empty list.
// Streamed voices refill in Update, so a long stretch needs updates between renders.
std::vector<float> LoopbackAudioBackend::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (frames > 0) reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_renderSamples)(Device(), out.data(), frames);
    return out;
}

void LoopbackAudioBackend::Start(int voice, const AudioClip& clip, const VoiceParams& params) {
    // Logged before the base class acts, so a start that fails there is listed too.
    _started.push_back(Started{clip.Name(), voice, params});
    OpenAlBackend::Start(voice, clip, params);
}

float PeakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float RmsOf(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    // Summed in double, so small squares are not lost in a long recording.
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

} // namespace Crashmoor
