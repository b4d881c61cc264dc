// The value-driven loop (the nitro sound): its threshold, its fades, and the running switch
// (the fight, as its owner says) and sound switch it follows.
#include "audio/AudioManager.h"
#include "audio/SoundEffectController.h"
#include "session/SessionTestKit.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class NitroSound : public SessionTest {
protected:
    NitroSound() { AudioManager::TEST_Reset(); }
    ~NitroSound() override { AudioManager::TEST_Reset(); }

    // The effect on its own object, following `value`, running unless told.
    void SetUpEffect(bool running = true) {
        effect = world->CreateObject("Nitro")->AddComponent<SoundEffectController>();
        auto clip = std::make_shared<AudioClip>("nitro", std::vector<int16_t>(22050, 1000), 1, 22050);
        effect->Initialize([this] { return value; }, 0.0f, clip, 0.1f);
        effect->SetRunning(running);
    }
    AudioSource* Source() { return effect->Source(); }

    float value = 0.0f;
    SoundEffectController* effect = nullptr;
};

TEST_F(NitroSound, JustBelowTheThresholdNeverStarts) {
    SetUpEffect();
    // The threshold itself counts as loud enough: 0.0999 stays silent here, while 0.1 starts the
    // sound in the next test.
    value = 0.0999f;
    Frames(120);
    EXPECT_FALSE(Source()->IsPlaying());
    EXPECT_FALSE(effect->ClipIsPlaying());
}

TEST_F(NitroSound, FadesInFromSilenceAndOutOnlyWhileTheValueStaysLow) {
    SetUpEffect();
    value = 0.1f;
    Frames(1);
    ASSERT_TRUE(Source()->IsPlaying());
    // The starting frame leaves the volume at 0, so the 30 frames that follow bring it to 30 / 60
    // = 0.5.
    EXPECT_FLOAT_EQ(Source()->Volume(), 0.0f);
    EXPECT_TRUE(Source()->Loop());
    EXPECT_EQ(Source()->SpatialBlend(), 0.0f);
    Frames(30);
    EXPECT_NEAR(Source()->Volume(), 0.5f, 0.01f);
    Frames(40); // the loop's clip is one second long: it goes on
    // 70 frames of fading would pass 1, so this also shows that the volume stops at full.
    EXPECT_FLOAT_EQ(Source()->Volume(), 1.0f);
    EXPECT_TRUE(Source()->IsPlaying());

    value = 0.05f;
    Frames(30);
    EXPECT_NEAR(Source()->Volume(), 0.5f, 0.01f);
    value = 0.5f; // back up before silence: it fades in again, never stopped
    Frames(10);
    EXPECT_TRUE(Source()->IsPlaying());
    // Ten frames add about 0.17 to the 0.5 reached before, giving 0.67. A restart from silence
    // would only be at about 0.17.
    EXPECT_GT(Source()->Volume(), 0.6f);
    value = 0.0f;
    // Fading out from about 0.67 takes some 40 frames, so 70 leave room to reach silence and stop.
    Frames(70);
    EXPECT_FALSE(Source()->IsPlaying());
    Frames(10);
    EXPECT_FALSE(Source()->IsPlaying());
}

TEST_F(NitroSound, SilentWhileNotRunningOrWithSoundOff) {
    SetUpEffect(false);
    value = 1.0f;
    Frames(5);
    EXPECT_FALSE(Source()->IsPlaying());
    effect->SetRunning(true);
    Frames(1);
    EXPECT_TRUE(Source()->IsPlaying());
    AudioManager::SwitchSound();
    Frames(1);
    EXPECT_FALSE(Source()->IsPlaying());
    AudioManager::SwitchSound();
    Frames(1);
    EXPECT_TRUE(Source()->IsPlaying());
    effect->SetRunning(false);
    Frames(1);
    EXPECT_FALSE(Source()->IsPlaying());
}

TEST_F(NitroSound, StopSilencesAtOnceUntilTheValueCallsAgain) {
    SetUpEffect();
    value = 1.0f;
    Frames(20);
    effect->Stop();
    // No frame runs between Stop and this check, so there is no fade. The value drops before the
    // next frames because 1 would still be above the threshold.
    EXPECT_FALSE(Source()->IsPlaying());
    value = 0.0f;
    Frames(5);
    EXPECT_FALSE(Source()->IsPlaying());
}

} // namespace
