// The recording backend: what the sources play comes out of OpenAL's loopback mix, at the
// gain and side the engine worked out, and stops when the sources stop.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTestKit.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class LoopbackRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!loop.recorder) GTEST_SKIP() << "OpenAL has no loopback device here";
    }
    AudioSource* Tone(const char* name, double seconds, bool loopIt = false) {
        AudioSource* s = world.CreateObject(name)->AddComponent<AudioSource>();
        s->SetClip(MakeTone(name, seconds));
        s->SetLoop(loopIt);
        return s;
    }
    // Runs a frame and renders its share of sound.
    std::vector<float> Frame(double seconds = 1.0 / 60.0) {
        world.RunFrame(seconds);
        return loop.recorder->RenderSeconds(seconds);
    }
    LoopbackScope loop;
    World world;
};

TEST_F(LoopbackRender, SilenceUntilSomethingPlays) {
    EXPECT_EQ(PeakOf(loop.recorder->RenderSeconds(0.1)), 0.0f);
    Tone("tone", 1.0)->Play();
    Frame();
    EXPECT_GT(RmsOf(loop.recorder->RenderSeconds(0.1)), 0.1f);
}

TEST_F(LoopbackRender, AOneShotEndsAndALoopDoesNot) {
    Tone("short", 0.2)->Play();
    AudioSource* looping = Tone("looping", 0.2, true);
    looping->SetVolume(0.0f);
    looping->Play();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(PeakOf(loop.recorder->RenderSeconds(0.1)), 0.0f);
    looping->SetVolume(1.0f);
    Frame();
    EXPECT_GT(RmsOf(loop.recorder->RenderSeconds(0.1)), 0.1f);
    looping->Stop();
    loop.recorder->RenderSeconds(0.05);
    EXPECT_EQ(PeakOf(loop.recorder->RenderSeconds(0.1)), 0.0f);
}

TEST_F(LoopbackRender, DistanceMakesAPlacedSoundQuieter) {
    world.CreateObject("ears")->AddComponent<AudioListener>();
    AudioSource* s = Tone("tone", 5.0);
    s->SetSpatialBlend(1.0f);
    s->SetRolloffMode(AudioRolloffMode::Linear);
    s->SetMaxDistance(21.0f);
    s->GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    s->Play();
    Frame();
    loop.recorder->RenderSeconds(0.1); // gains ramp for a few milliseconds after a change
    const float near = RmsOf(loop.recorder->RenderSeconds(0.2));
    s->GetTransform().SetPosition({0.0f, 0.0f, 11.0f});
    Frame();
    loop.recorder->RenderSeconds(0.1);
    const float half = RmsOf(loop.recorder->RenderSeconds(0.2));
    EXPECT_NEAR(half / near, 0.5f, 0.03f);
    s->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    Frame();
    loop.recorder->RenderSeconds(0.1);
    EXPECT_LT(PeakOf(loop.recorder->RenderSeconds(0.2)), 1e-4f);
}

TEST_F(LoopbackRender, APlacedSoundComesFromItsSide) {
    world.CreateObject("ears")->AddComponent<AudioListener>();
    AudioSource* s = Tone("tone", 5.0);
    s->SetSpatialBlend(1.0f);
    s->GetTransform().SetPosition({3.0f, 0.0f, 0.0f}); // to the right
    s->Play();
    Frame();
    loop.recorder->RenderSeconds(0.1);
    const auto [left, right] = ChannelRms(loop.recorder->RenderSeconds(0.2));
    EXPECT_GT(right, 1.5f * left);
}

TEST_F(LoopbackRender, TheRecorderListsWhatStarted) {
    AudioSource* s = Tone("Sound/Test", 1.0);
    s->SetVolume(0.5f);
    s->Play();
    ASSERT_EQ(loop.recorder->StartedClips().size(), 1u);
    EXPECT_EQ(loop.recorder->StartedClips()[0].clip, "Sound/Test");
    EXPECT_FLOAT_EQ(loop.recorder->StartedClips()[0].params.gain, 0.5f);
}

} // namespace

// Pausing the game holds the fight's sounds where they are and leaves music playing; they go
// on from the same place when the game runs again.
TEST_F(LoopbackRender, APauseHoldsTheGamesSoundsAndNotTheMusic) {
    AudioSource* engine = Tone("engine", 2.0, true);
    engine->SetPausesWithGame(true);
    engine->Play();
    for (int i = 0; i < 6; ++i) Frame();
    const double heldAt = engine->Time();

    world.GetClock().paused = true;
    Frame();
    loop.recorder->RenderSeconds(0.02); // what was mixed before the hold
    EXPECT_EQ(PeakOf(Frame()), 0.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_TRUE(engine->IsHeld());
    EXPECT_DOUBLE_EQ(engine->Time(), heldAt) << "a held sound stands still";

    AudioSource* music = Tone("music", 2.0, true);
    music->Play();
    Frame();
    EXPECT_GT(RmsOf(loop.recorder->RenderSeconds(0.1)), 0.1f) << "music plays through a pause";
    music->Stop();

    world.GetClock().paused = false;
    Frame();
    EXPECT_FALSE(engine->IsHeld());
    EXPECT_GT(RmsOf(loop.recorder->RenderSeconds(0.1)), 0.1f);
    EXPECT_GT(engine->Time(), heldAt);
}
