#pragma once
// Small helpers for sound tests: tones made in code, a world with its audio system, and the
// recording backend installed for the test's lifetime.

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Crashmoor::Testing {

// A mono sine tone of `seconds` at `hz`, amplitude 0.5.
inline std::shared_ptr<AudioClip> MakeTone(const std::string& name, double seconds, double hz = 440.0, int rate = 48000) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(16000.0 * std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
    return std::make_shared<AudioClip>(name, std::move(samples), 1, rate);
}

// Puts the loopback (recording) backend in for one test; `recorder` is null when the
// OpenAL build lacks it, and the test then skips.
class LoopbackScope {
public:
    LoopbackScope() {
        auto backend = LoopbackAudioBackend::Create();
        recorder = backend.get();
        if (backend) Audio::SetBackend(std::move(backend));
    }
    ~LoopbackScope() { Audio::Close(); }
    LoopbackScope(const LoopbackScope&) = delete;
    LoopbackScope& operator=(const LoopbackScope&) = delete;

    LoopbackAudioBackend* recorder = nullptr;
};

// Left and right loudness of interleaved stereo samples.
inline std::pair<float, float> ChannelRms(const std::vector<float>& stereo) {
    double l = 0, r = 0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        l += stereo[2 * i] * stereo[2 * i];
        r += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    if (frames == 0) return {0.0f, 0.0f};
    return {static_cast<float>(std::sqrt(l / frames)), static_cast<float>(std::sqrt(r / frames))};
}

} // namespace Crashmoor::Testing
