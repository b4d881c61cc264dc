// Long sounds (the music) stream from their files: nothing is decoded whole, a few small
// buffers are kept queued while it plays, a looping track goes on past its end, a track
// that ends goes quiet, a source that ran dry in a long frame picks up again, and stopping
// closes the file.
#include "platform/audio/AudioTestKit.h"
#include "support/TempDir.h"

#include <sndfile.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// A mono tone file of `seconds` (22.05 kHz, 16-bit WAV).
std::filesystem::path WriteTone(const std::filesystem::path& dir, const char* name, double seconds) {
    // Returns the path even when the file can't be opened. The failed EXPECT still marks the test,
    // since a fatal ASSERT needs a function that returns void.
    const std::filesystem::path file = dir / (std::string(name) + ".wav");
    const int rate = 22050;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
    EXPECT_TRUE(f);
    if (!f) return file;
    // The product is cut to a whole sample, so 2.0 s gives 44100. With one channel, a sample is
    // also a frame, which is the unit the write below counts in.
    std::vector<short> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(12000 * std::sin(2.0 * 3.14159265358979 * 330.0 * static_cast<double>(i) / rate));
    sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the WAV on disk, and this has to happen before a clip opens the path.
    sf_close(f);
    return file;
}

// The members build from top to bottom and go in reverse. The world finds its backend already
// installed, and on the way out the world goes first, then the backend, and the directory last,
// after whatever may still hold its files open.
class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!loop.recorder) GTEST_SKIP() << "OpenAL has no loopback device here";
    }
    AudioSource* Music(const std::shared_ptr<AudioClip>& clip, bool looping) {
        AudioSource* s = world.CreateObject("music")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(looping);
        return s;
    }
    // Plays `seconds` in 1/60 s frames, each rendered; the loudness of each tenth of a second.
    std::vector<float> Play(double seconds) {
        std::vector<float> loudness, tenth;
        // Adding a half rounds to the nearest frame, so a product just below a whole number loses
        // nothing: 3.0 s gives 180 frames and 30 loudness values.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            world.RunFrame(1.0 / 60.0);
            // The frame runs before its sound is rendered, so the audio system has had its turn to
            // refill the queue.
            const std::vector<float> mix = loop.recorder->RenderSeconds(1.0 / 60.0);
            tenth.insert(tenth.end(), mix.begin(), mix.end());
            // Six frames of 1/60 s make a tenth. A remainder of fewer than six frames is rendered
            // but not reported.
            if ((i + 1) % 6 == 0) {
                loudness.push_back(RmsOf(tenth));
                tenth.clear();
            }
        }
        return loudness;
    }
    // Covers from up to but not including to, cut to the size of the list. An empty range gives
    // back 1e9, which passes a greater-than check, so the caller must know that the range holds
    // values.
    static float Quietest(const std::vector<float>& loudness, size_t from = 0, size_t to = SIZE_MAX) {
        float q = 1e9f;
        for (size_t i = from; i < std::min(to, loudness.size()); ++i) q = std::min(q, loudness[i]);
        return q;
    }

    TempDir dir;
    LoopbackScope loop;
    World world;
};

} // namespace

TEST_F(AudioStreamTest, OnlyLongSoundsStreamAndNothingIsDecodedAhead) {
    AudioClip longOne("Sound/Music/Long", WriteTone(dir.Path(), "Long", AudioClip::STREAM_LONGER_THAN + 1.0));
    AudioClip shortOne("Sound/Short", WriteTone(dir.Path(), "Short", 2.0));
    EXPECT_TRUE(longOne.Streamed());
    EXPECT_FALSE(shortOne.Streamed());
    EXPECT_FALSE(MakeTone("made in code", 30.0)->Streamed()) << "samples made in code are already whole";
    longOne.Preload();
    shortOne.Preload();
    EXPECT_FALSE(longOne.IsDecoded()) << "a streamed sound has nothing to decode ahead";
    EXPECT_EQ(longOne.Bytes(), 0u);
    EXPECT_TRUE(shortOne.IsDecoded());
}

TEST_F(AudioStreamTest, AStreamPlaysWithoutGapsFromAFewSmallBuffers) {
    auto clip = std::make_shared<AudioClip>("Sound/Music/Track", WriteTone(dir.Path(), "Track", 14.0));
    AudioSource* music = Music(clip, false);
    music->Play();
    const std::vector<float> loudness = Play(3.0);
    // The tone peaks at 12000 of 32768, an RMS of about 0.26 at full gain, so 0.1 leaves room.
    // Entry 0 is left out because it holds the start of playback.
    EXPECT_GT(Quietest(loudness, 1), 0.1f) << "heard in every tenth of a second";
    EXPECT_EQ(clip->Bytes(), 0u) << "never decoded whole";
    EXPECT_EQ(loop.recorder->OpenStreams(), 1);
    // The limit is five chunks of 16-bit stereo, which a mono track must also stay under.
    EXPECT_LE(loop.recorder->StreamBytes(), 5u * OpenAlBackend::STREAM_CHUNK_FRAMES * 2u * sizeof(int16_t));
    music->Stop();
    EXPECT_EQ(loop.recorder->OpenStreams(), 0) << "stopping closes the file";
    // This short piece is thrown away so that the fade after the stop can't spoil the exact zero
    // below.
    loop.recorder->RenderSeconds(0.05);
    EXPECT_EQ(PeakOf(loop.recorder->RenderSeconds(0.1)), 0.0f);
}

TEST_F(AudioStreamTest, ALoopingStreamGoesOnPastItsEndAndAnotherEnds) {
    const double length = AudioClip::STREAM_LONGER_THAN + 0.5;
    auto clip = std::make_shared<AudioClip>("Sound/Music/Menu", WriteTone(dir.Path(), "Menu", length));
    AudioSource* looping = Music(clip, true);
    looping->Play();
    const std::vector<float> loudness = Play(length + 1.5);
    const size_t end = static_cast<size_t>(length * 10.0);
    EXPECT_GT(Quietest(loudness, 1), 0.1f) << "no gap at the end of the file";
    // Play returns about end + 15 values here, so the gap check above really covered more than a
    // second past the end of the file.
    EXPECT_GT(loudness.size(), end + 10);
    // Both sources share one mix, so the loop must be silent before the second half can listen for
    // quiet.
    looping->Stop();

    auto once = std::make_shared<AudioClip>("Sound/Music/Victory", WriteTone(dir.Path(), "Victory", length));
    AudioSource* single = Music(once, false);
    single->Play();
    const std::vector<float> after = Play(length + 1.0);
    // The last two tenths before the end are left out, since the sound may stop partway through
    // them.
    EXPECT_GT(Quietest(after, 1, end - 2), 0.1f);
    EXPECT_LT(after.back(), 0.01f) << "quiet after its end";
    EXPECT_FALSE(single->IsPlaying());
}

TEST_F(AudioStreamTest, AStreamThatRanDryInALongFramePicksUpAgain) {
    auto clip = std::make_shared<AudioClip>("Sound/Music/Track", WriteTone(dir.Path(), "Track", 20.0));
    AudioSource* music = Music(clip, false);
    music->Play();
    Play(0.5);
    // Two seconds mixed with no frame in between: the queue (under a second) runs out.
    const std::vector<float> starved = loop.recorder->RenderSeconds(2.0);
    // The final 9600 values are 4800 stereo frames. Only the tail is measured, because the start
    // of the two seconds still holds what was queued.
    const std::vector<float> tail(starved.end() - 9600, starved.end());
    EXPECT_LT(RmsOf(tail), 0.01f) << "the queue ran out";
    const std::vector<float> loudness = Play(1.0);
    // Entry 0 is skipped again, as the restart happens inside that tenth.
    EXPECT_GT(Quietest(loudness, 1), 0.1f) << "the next frames carry on";
}
