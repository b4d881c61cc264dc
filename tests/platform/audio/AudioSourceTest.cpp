// Sound sources headless: play state and timing, looping, what stops a sound, and the gain
// and direction of placed sounds under both roll-off modes and partial spatial blends.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTestKit.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// The length in seconds of one simulated frame. The frame counts in these tests are worked out
// from it.
constexpr double AUDIO_FRAME = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
protected:
    // Closes whatever audio output an earlier test may have left open, so play state here follows
    // from the frames that are run and not from a device.
    AudioSourceTest() { Audio::Close(); }
    // Gives each source a game object of its own, so moving or deactivating one does not touch
    // another.
    AudioSource* Source(const char* name = "source") { return world.CreateObject(name)->AddComponent<AudioSource>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(AUDIO_FRAME);
    }
    World world;
};

TEST_F(AudioSourceTest, OneShotPlaysItsLengthThenStops) {
    AudioSource* s = Source();
    s->SetClip(MakeTone("half", 0.5));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // 29 frames come to about 0.483 s, just short of the half second, so the sound must still be
    // going.
    Frames(29);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 29 * AUDIO_FRAME, 1e-6);
    Frames(1); // 30 frames of 1/60 s: the half second is over
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, PitchShortensAOneShot) {
    AudioSource* s = Source();
    s->SetClip(MakeTone("half", 0.5));
    s->SetPitch(2.0f);
    s->Play();
    // At double pitch the half-second clip lasts 0.25 s, which is exactly 15 frames.
    Frames(15);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, LoopGoesOnAndWrapsItsTime) {
    AudioSource* s = Source();
    s->SetClip(MakeTone("quarter", 0.25));
    s->SetLoop(true);
    s->Play();
    // 40 frames are about 0.667 s: two full rounds of 0.25 s and then some 0.167 s into the third.
    Frames(40);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_LT(s->Time(), 0.25);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopStops) {
    AudioSource* s = Source();
    s->SetClip(MakeTone("half", 0.5));
    s->Play();
    Frames(20);
    s->Play();
    // Play on a sounding source starts it over at once, without waiting for a frame.
    EXPECT_DOUBLE_EQ(s->Time(), 0.0);
    Frames(20);
    EXPECT_TRUE(s->IsPlaying()); // 40 frames since the first start, 20 since the restart
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhenInactive) {
    AudioSource* noClip = Source();
    noClip->Play();
    EXPECT_FALSE(noClip->IsPlaying());

    AudioSource* s = Source();
    s->SetClip(MakeTone("half", 0.5));
    s->GetGameObject().SetActive(false);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsTheSound) {
    AudioSource* a = Source("a");
    AudioSource* b = Source("b");
    for (AudioSource* s : {a, b}) {
        s->SetClip(MakeTone("loop", 0.25));
        // A looping sound does not end by itself, so when it stops below, the cause must be the
        // disabling.
        s->SetLoop(true);
        s->Play();
    }
    // No frame runs between these calls and the checks, so both ways of switching off have to stop
    // the sound immediately.
    a->SetEnabled(false);
    b->GetGameObject().SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(AudioSourceTest, TimeFollowsRealTimeWhenTheGameIsPaused) {
    AudioSource* s = Source();
    s->SetClip(MakeTone("half", 0.5));
    s->Play();
    // A time scale of zero halts game time, yet 30 frames of real time still carry the half-second
    // clip to its end.
    world.GetClock().timeScale = 0.0f;
    Frames(30);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheSystem) {
    AudioSource* s = Source();
    auto& system = world.GetOrCreateSystem<AudioSystem>();
    // Seeing the source in the list first gives the later check its meaning: an empty list then
    // shows removal, not a source that was never registered.
    ASSERT_EQ(system.Sources().size(), 1u);
    world.Destroy(&s->GetGameObject());
    Frames(1);
    EXPECT_TRUE(system.Sources().empty());
}

TEST_F(AudioSourceTest, AuthoredValuesAreClampedToTheirRanges) {
    AudioSource* s = Source();
    s->SetVolume(3.0f);
    s->SetSpatialBlend(-1.0f);
    s->SetPitch(0.0f);
    EXPECT_EQ(s->Volume(), 1.0f);
    EXPECT_EQ(s->SpatialBlend(), 0.0f);
    // A pitch of zero would keep a one-shot from ever reaching its end, so the lower limit has to
    // be above zero.
    EXPECT_GT(s->Pitch(), 0.0f);
}

// One row of the gain table. The expected value leaves out the source's volume, which the test
// multiplies in.
struct GainCase {
    const char* name;
    AudioRolloffMode mode;
    float blend;
    float distance;
    float expected;
};
// GoogleTest finds this function through the namespace of GainCase and prints the name instead of
// raw bytes, so the two must stay in the same namespace.
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PlacedGain : public AudioSourceTest, public ::testing::WithParamInterface<GainCase> {};

// Min distance 1, max 21, volume 0.8, the listener at the origin.
TEST_P(PlacedGain, FollowsRollOffAndBlend) {
    const GainCase& c = GetParam();
    AudioSource* s = Source();
    s->SetVolume(0.8f);
    s->SetMinDistance(1.0f);
    s->SetMaxDistance(21.0f);
    s->SetRolloffMode(c.mode);
    s->SetSpatialBlend(c.blend);
    s->GetTransform().SetPosition({0.0f, 0.0f, c.distance});
    // ParamsFor works out gain and direction from the source's settings and position, so no clip
    // has to be set or played.
    const VoiceParams p = world.GetOrCreateSystem<AudioSystem>().ParamsFor(*s);
    EXPECT_NEAR(p.gain, 0.8f * c.expected, 1e-5f);
}

// Linear falls from 1 at the minimum to 0 at the maximum: at 11 it is (21 - 11) / (21 - 1) = 0.5.
// Logarithmic is minimum over distance, 1/4 at 4, and holds at 1/21 beyond the maximum. A blend of
// 0.8 takes 0.2 of the flat gain and 0.8 of the placed one, 0.6 in all, or 0.48 after the volume.
// The row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedGain,
    ::testing::Values(GainCase{"FlatIgnoresDistance", AudioRolloffMode::Linear, 0.0f, 50.0f, 1.0f},
                      GainCase{"LinearInsideMinimumIsFull", AudioRolloffMode::Linear, 1.0f, 0.5f, 1.0f},
                      GainCase{"LinearHalfWay", AudioRolloffMode::Linear, 1.0f, 11.0f, 0.5f},
                      GainCase{"LinearAtMaximumIsSilent", AudioRolloffMode::Linear, 1.0f, 21.0f, 0.0f},
                      GainCase{"LinearPastMaximumIsSilent", AudioRolloffMode::Linear, 1.0f, 40.0f, 0.0f},
                      GainCase{"LogarithmicAtFour", AudioRolloffMode::Logarithmic, 1.0f, 4.0f, 0.25f},
                      GainCase{"LogarithmicStopsFallingAtMaximum", AudioRolloffMode::Logarithmic, 1.0f, 100.0f, 1.0f / 21.0f},
                      GainCase{"PartBlendMixesFlatAndPlaced", AudioRolloffMode::Linear, 0.8f, 11.0f, 0.2f + 0.8f * 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, DirectionIsSeenFromTheListenersFacing) {
    GameObject* ears = world.CreateObject("ears");
    ears->AddComponent<AudioListener>();
    ears->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    ears->GetTransform().SetRotation(AngleAxis(90.0f, Vec3::Up)); // facing +x
    AudioSource* s = Source();
    s->SetSpatialBlend(1.0f);
    s->GetTransform().SetPosition({10.0f, 0.0f, 5.0f}); // facing +x, +z is on the left
    // The source is 5 m away along world +z. Seen from ears turned to +x, that offset becomes (-5,
    // 0, 0), and scaled to length 1 it is (-1, 0, 0), straight left.
    const VoiceParams p = world.GetOrCreateSystem<AudioSystem>().ParamsFor(*s);
    EXPECT_NEAR(p.direction.x, -1.0f, 1e-5f);
    EXPECT_NEAR(p.direction.z, 0.0f, 1e-5f);
    EXPECT_NEAR(p.gain, 0.2f, 1e-5f); // logarithmic from 1 m: 1/5
}

TEST_F(AudioSourceTest, ABackendSwapGivesTheSourceAFreshVoice) {
    AudioSource* s = Source();
    s->SetClip(MakeTone("half", 0.5));
    s->Play();
    // Opened after the first Play on purpose: the source now holds a voice from before the swap,
    // which means nothing to the new backend.
    LoopbackScope loop;
    if (!loop.recorder) GTEST_SKIP() << "OpenAL has no loopback device here";
    s->Play();
    // The recorder saw one start, the Play after the swap. The assertion also guards the index 0
    // used on the next line.
    ASSERT_EQ(loop.recorder->StartedClips().size(), 1u);
    EXPECT_TRUE(loop.recorder->VoicePlaying(loop.recorder->StartedClips()[0].voice));
}

} // namespace
