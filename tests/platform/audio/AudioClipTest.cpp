// Clips by resource path: found as .ogg or .wav, shared, decoded only when first needed,
// missing ones read as null; the content check reports broken sound files.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Writes a 16-bit WAV file with a quiet sine running through its interleaved samples. A failed
// ASSERT leaves only this helper, so the calling test carries on without the file.
void WriteWav(const std::filesystem::path& file, int frames, int channels, int rate) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(f);
    std::vector<short> samples(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(8000 * std::sin(0.05 * static_cast<double>(i)));
    // This call counts frames and not single samples, so a stereo file passes half the size of the
    // vector.
    sf_writef_short(f, samples.data(), frames);
    sf_close(f);
}

class AudioClipTest : public ::testing::Test {
protected:
    AudioClipTest() {
        RegisterAudioPlatformTypes();
        // The clip cache is static and goes by path, so a clip of the same name from an earlier
        // test's folder could otherwise be handed out here.
        AudioClip::ClearCache();
        Resources::SetRoot(dir.Path());
    }
    ~AudioClipTest() override {
        AudioClip::ClearCache();
        // The root goes back to the game's content here, while the temporary folder still exists:
        // dir is a member and is removed only after this body has run.
        Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
        Resources::ClearCache();
    }
    TempDir dir;
};

TEST_F(AudioClipTest, DecodesOnlyWhenSamplesAreNeededAndSharesOneClipPerPath) {
    WriteWav(dir.Path() / "Sound/Beep.wav", 4410, 1, 44100);
    auto a = AudioClip::Load("Sound/Beep");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->IsDecoded());
    EXPECT_EQ(AudioClip::DecodedBytes(), 0u);
    EXPECT_EQ(AudioClip::Load("Sound/Beep"), a);
    EXPECT_NEAR(a->Length(), 0.1, 1e-9); // from the header alone
    EXPECT_FALSE(a->IsDecoded());
    // Asking for samples is what triggers decoding. 4410 frames at 44100 Hz last 0.1 s and, as
    // 16-bit mono, take 8820 bytes.
    EXPECT_EQ(a->Samples().size(), 4410u);
    EXPECT_TRUE(a->IsDecoded());
    EXPECT_EQ(AudioClip::DecodedBytes(), 4410u * 2u);
}

TEST_F(AudioClipTest, MissingClipsReadAsNull) {
    EXPECT_FALSE(AudioClip::Load("Sound/Nothing"));
    EXPECT_TRUE(AudioClip::LoadAll("Sound/Empty/").empty());
}

TEST_F(AudioClipTest, AFolderListsItsClipsSortedByPath) {
    // b is written before a, so the expected order cannot come from the order of creation. Only a
    // is stereo, which ties the first entry to its file, and Other.wav lies outside the folder and
    // must not be listed.
    WriteWav(dir.Path() / "Sound/Hits/b.wav", 100, 1, 22050);
    WriteWav(dir.Path() / "Sound/Hits/a.wav", 100, 2, 22050);
    WriteWav(dir.Path() / "Sound/Other.wav", 100, 1, 22050);
    auto clips = AudioClip::LoadAll("Sound/Hits/");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "Sound/Hits/a");
    EXPECT_EQ(clips[0]->Channels(), 2);
    EXPECT_EQ(clips[1]->Name(), "Sound/Hits/b");
}

TEST_F(AudioClipTest, ABrokenFilePlaysAsSilenceWithOneLogLine) {
    dir.Write("Sound/Broken.ogg", "not a sound at all");
    auto clip = AudioClip::Load("Sound/Broken");
    // The file exists, so the clip is not null; its content fails only once it is read. The length
    // is asked for twice to show that the failure is logged a single time.
    ASSERT_TRUE(clip);
    LogCapture log;
    EXPECT_EQ(clip->Length(), 0.0);
    EXPECT_EQ(clip->Length(), 0.0);
    EXPECT_EQ(log.Count("Sound/Broken"), 1u);
}

TEST_F(AudioClipTest, TheContentCheckReportsBrokenSoundFiles) {
    WriteWav(dir.Path() / "Sound/Good.wav", 100, 1, 22050);
    dir.Write("Sound/Bad.ogg", "garbage");
    // The check covers everything under the root, so the good file must add no error. The bad one
    // is named relative to the root, with its extension.
    const ContentErrors errors = Resources::CheckAll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Sound/Bad.ogg");
}

TEST_F(AudioClipTest, AFieldNamesAClipThatMustExist) {
    WriteWav(dir.Path() / "Sound/Beep.wav", 100, 1, 22050);
    ContentErrors errors;
    ReadContext ctx("test.json", errors);
    auto ok = JsonReader<std::shared_ptr<AudioClip>>::Compile(Json{{"asset", "Sound/Beep"}}, ctx);
    ASSERT_TRUE(ok);
    std::shared_ptr<AudioClip> clip;
    (*ok)(clip, ApplyContext{});
    EXPECT_EQ(clip, AudioClip::Load("Sound/Beep"));
    // A clip that does not exist fails at compile time, and so does a bare string in place of an
    // object with "asset". Each adds one error and the valid field none, which makes two.
    EXPECT_FALSE(JsonReader<std::shared_ptr<AudioClip>>::Compile(Json{{"asset", "Sound/Gone"}}, ctx));
    EXPECT_FALSE(JsonReader<std::shared_ptr<AudioClip>>::Compile(Json("Sound/Beep"), ctx));
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
