#pragma once
// A world for the sound service's tests: the recording backend (when OpenAL has one), the
// sound service reset to a fresh process, and a content folder of our own whose clips have
// lengths the test chooses (short music tracks end within a test).

#include "audio/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>

namespace Crashmoor::Testing {

// Writes a mono 16-bit WAV tone of `seconds` at a resource path under `root`.
inline void WriteToneWav(const std::filesystem::path& root, const std::string& resourcePath, double seconds, double hz = 330.0) {
    const auto file = root / (resourcePath + ".wav");
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(f) << file;
    std::vector<short> samples(static_cast<size_t>(seconds * info.samplerate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(12000 * std::sin(2 * 3.14159265 * hz * static_cast<double>(i) / info.samplerate));
    sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
}

class SoundTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    SoundTest() {
        auto backend = LoopbackAudioBackend::Create();
        recorder = backend.get();
        Audio::SetBackend(std::move(backend));
        AudioManager::TEST_Reset();
        AudioClip::ClearCache();
        Resources::SetRoot(content.Path());
        world = std::make_unique<World>();
    }
    ~SoundTest() override {
        world.reset();
        AudioManager::TEST_Reset();
        AudioClip::ClearCache();
        Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
        Resources::ClearCache();
        Audio::Close();
    }

    void Frames(int count, double frameTime = FRAME) {
        for (int i = 0; i < count; ++i) world->RunFrame(frameTime);
    }
    // Clips started on the recording backend whose name begins with `prefix`.
    int Started(const std::string& prefix) const {
        if (!recorder) return -1;
        int n = 0;
        for (const auto& s : recorder->StartedClips()) n += s.clip.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    TempDir content;
    LoopbackAudioBackend* recorder = nullptr; // null where OpenAL has no loopback device
    std::unique_ptr<World> world;
};

} // namespace Crashmoor::Testing
