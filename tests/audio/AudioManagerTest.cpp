// The sound service: the pool's rules for placed effects (repeats, the ninth effect, the range
// from the player or the camera), flat effects, music requests and continuation, and the
// sound switch with its events.
#include "audio/SoundTestFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

#include <set>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Writes short tones under the names the sound service looks for, so clips have known lengths and
// the tests can count frames against them.
class AudioManagerTest : public SoundTest {
protected:
    // The lengths matter to the tests: hits of one second are still sounding while a test runs a
    // few frames, and the one-second theme and half-second tracks end within a test. No tone is
    // written for TiresScreech, which the test of variants relies on.
    AudioManagerTest() {
        for (const char* hit : {"CarHitLight", "CarHitMedium", "CarHitHeavy"})
            for (const char* variant : {"A", "B", "C"}) WriteToneWav(content.Path(), std::string("Sound/") + hit + "/" + variant, 1.0);
        WriteToneWav(content.Path(), "Sound/CarExplosion", 2.0);
        WriteToneWav(content.Path(), "Sound/NitroActivated", 0.5);
        WriteToneWav(content.Path(), "Sound/Music/Menu", 1.0);
        WriteToneWav(content.Path(), "Sound/Music/VictoryMusic", 0.5);
        WriteToneWav(content.Path(), "Sound/Music/Tracks/One", 0.5, 220);
        WriteToneWav(content.Path(), "Sound/Music/Tracks/Two", 0.5, 440);
    }
    Ref<AudioManager> Manager() { return AudioManager::GetCurrent(); }
    // How many pool slots are sounding.
    int PoolPlaying() {
        // Goes through all the slots instead of trusting the active index, because the index tells
        // where the next effect goes and not how many are sounding.
        int n = 0;
        for (int i = 0; i < AudioManager::MAX_SOURCES_COUNT; ++i) n += Manager()->SourcesPool().Source(i)->IsPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(AudioManagerTest, MadeOnFirstUseWithItsPoolAndMusicPlayer) {
    Ref<AudioManager> manager = Manager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->GetGameObject().Name(), "AudioManager");
    EXPECT_EQ(manager->GetGameObject().ChildCount(), 8u);
    for (int i = 0; i < 8; ++i) {
        AudioSource* s = manager->SourcesPool().Source(i);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetGameObject().Name(), "audioSource");
        // A blend of 1 makes a source fully placed in the world and 0 makes it flat, which is why
        // the music player below has 0.
        EXPECT_EQ(s->SpatialBlend(), 1.0f);
        EXPECT_FALSE(s->Loop());
        EXPECT_FALSE(s->IsPlaying());
    }
    EXPECT_EQ(manager->MusicPlayer()->SpatialBlend(), 0.0f);
    EXPECT_FALSE(manager->InnerAudioSource()); // the flat source comes with the first flat effect
    EXPECT_EQ(AudioManager::GetCurrent(), manager);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
    Ref<AudioManager> first = Manager();
    Ref<AudioManager> second = world->CreateObject("another")->AddComponent<AudioManager>();
    // The second manager needs a frame to be removed; after that the reference to it reads as
    // empty.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::GetCurrent(), first);
}

TEST_F(AudioManagerTest, TheNextSceneGetsANewManagerButKeepsTheClips) {
    auto clip = AudioManager::GetAudioClip(SoundType::CarExplosion);
    ASSERT_TRUE(clip);
    Manager();
    // Destroys the manager along with its world. The clip is found again as the same object, so
    // the clips must be kept outside both.
    world.reset();
    world = std::make_unique<World>();
    EXPECT_TRUE(AudioManager::GetCurrent());
    EXPECT_EQ(AudioManager::GetAudioClip(SoundType::CarExplosion), clip);
}

struct RepeatCase {
    const char* name;
    SoundType second;
    Vector3 secondAt; // the first is a CarHitMedium at the origin
    double secondAfter;
    bool secondPlays;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

// Plays a hit at the origin and then a second effect, and checks whether the second takes a slot
// of its own or is dropped as a repeat.
class PoolRepeats : public AudioManagerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(PoolRepeats, TheSameSoundCloseByAndSoonIsPlayedOnce) {
    const RepeatCase& c = GetParam();
    Manager();
    Frames(1);
    AudioManager::PlayEffect(SoundType::CarHitMedium, Vector3{0.0f});
    // Rounded to whole frames: at 60 frames a second 0.35 s is 21 frames and 0.3333 s is 20, so
    // those two cases lie one frame apart, on either side of the limit.
    Frames(static_cast<int>(std::lround(c.secondAfter / FRAME)));
    AudioManager::PlayEffect(c.second, c.secondAt);
    // The index points at the next slot to use, so it reads 1 after one effect and 2 after two. A
    // dropped repeat leaves it where it was.
    EXPECT_EQ(Manager()->SourcesPool().ActiveIndex(), c.secondPlays ? 2 : 1);
    EXPECT_EQ(PoolPlaying(), c.secondPlays ? 2 : 1);
}

// A repeat must be the same sound, no more than 0.5 away and less than 0.35 s later. The distance
// limit is inclusive, since exactly 0.5 is dropped, while the time limit is not, since at 0.35 s
// the sound plays again. Changing either comparison breaks a case here.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolRepeats,
    ::testing::Values(RepeatCase{"SameSound0_3ApartWithin0_2s", SoundType::CarHitMedium, {0.3f, 0, 0}, 0.2, false},
                      RepeatCase{"SameSoundAtTheSameSpotAtOnce", SoundType::CarHitMedium, {0, 0, 0}, 0.0, false},
                      RepeatCase{"SameSoundExactly0_5Apart", SoundType::CarHitMedium, {0.5f, 0, 0}, 0.1, false},
                      RepeatCase{"SameSound0_6Apart", SoundType::CarHitMedium, {0.6f, 0, 0}, 0.0, true},
                      RepeatCase{"SameSpotAfter0_35s", SoundType::CarHitMedium, {0, 0, 0}, 0.35, true},
                      RepeatCase{"SameSpotJustBefore0_35s", SoundType::CarHitMedium, {0, 0, 0}, 0.3333, false},
                      RepeatCase{"AnotherTypeAtTheSameSpot", SoundType::CarHitHeavy, {0, 0, 0}, 0.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, TheNinthEffectTakesOverTheOldestSlot) {
    Manager();
    Frames(1);
    // The hits stand one unit apart, beyond the 0.5 within which they would count as repeats, and
    // the farthest is 7 from the origin, well within hearing range.
    for (int i = 0; i < 8; ++i) AudioManager::PlayEffect(SoundType::CarHitHeavy, {static_cast<float>(i), 0.0f, 0.0f});
    EXPECT_EQ(PoolPlaying(), 8);
    // After the eighth effect the index has wrapped round to 0, the slot that has been sounding
    // longest.
    EXPECT_EQ(Manager()->SourcesPool().ActiveIndex(), 0);
    // Lets the first hit play on for a while, so that a time of zero below proves a restart.
    Frames(6);
    AudioManager::PlayEffect(SoundType::CarExplosion, {0.0f, 0.0f, 3.0f});
    const AudioSourcesPool& pool = Manager()->SourcesPool();
    EXPECT_EQ(pool.ActiveIndex(), 1);
    EXPECT_EQ(pool.Played(0)->SoundType, SoundType::CarExplosion);
    EXPECT_EQ(pool.Source(0)->GetTransform().Position(), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_DOUBLE_EQ(pool.Source(0)->Time(), 0.0); // restarted with the new sound
    EXPECT_EQ(pool.Source(0)->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(PoolPlaying(), 8);
    AudioManager::PlayEffect(SoundType::NitroActivated, {0.0f, 0.0f, 4.0f});
    // The rolloff belongs to the sound and not to the slot, so it has to be set on each play;
    // otherwise a reused slot would keep the fade of the sound before.
    EXPECT_EQ(pool.Source(1)->RolloffMode(), AudioRolloffMode::Logarithmic);
    EXPECT_EQ(pool.ActiveIndex(), 2);
}

TEST_F(AudioManagerTest, HitsComeFromTheirFolderInVariants) {
    std::set<std::string> seen;
    // The variant is picked at random. If the picks are even, sixty of them miss a given variant
    // with a chance of (2/3)^60, about 3 in 100 billion, so the test is steady in practice.
    for (int i = 0; i < 60; ++i) seen.insert(AudioManager::GetAudioClip(SoundType::CarHitLight)->Name());
    EXPECT_EQ(seen, (std::set<std::string>{"Sound/CarHitLight/A", "Sound/CarHitLight/B", "Sound/CarHitLight/C"}));
    EXPECT_EQ(AudioManager::GetAudioClip(SoundType::CarExplosion)->Name(), "Sound/CarExplosion");
    EXPECT_FALSE(AudioManager::GetAudioClip(SoundType::TiresScreech)); // not in this content
}

struct RangeCase {
    const char* name;
    bool player;   // the player hook gives (10, 0, 0)
    bool listener; // a listener (on the camera) stands at (0, 0, 10)
    Vector3 at;
    bool plays;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Each case sets up a player, a listener, both or neither, and plays one effect at a point just
// inside or outside the range.
class EffectRange : public AudioManagerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(EffectRange, MeasuredFromThePlayerElseTheCameraElseTheOrigin) {
    const RangeCase& c = GetParam();
    // The hook has to be in place before the effect is played, because the distance is judged
    // then.
    if (c.player) AudioManager::SetPlayerPositionHook([] { return std::optional<Vector3>(Vector3{10.0f, 0.0f, 0.0f}); });
    if (c.listener) {
        GameObject* camera = world->CreateObject("Camera");
        camera->AddComponent<AudioListener>();
        camera->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    }
    Manager();
    AudioManager::PlayEffect(SoundType::CarHitLight, c.at);
    // An effect out of range is skipped before it takes a slot, so the index stays at 0.
    EXPECT_EQ(Manager()->SourcesPool().ActiveIndex(), c.plays ? 1 : 0);
}

// The range is 15 and includes its limit: from the player at x = 10, an effect at x = 25 is 15
// away and plays, one at 25.5 doesn't. In ThePlayerWinsOverTheCamera the effect is 14 from the
// camera, which would do, but the square root of 100 + 576, or 26, from the player.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectRange,
    ::testing::Values(RangeCase{"PlayerAt15Plays", true, true, {25.0f, 0, 0}, true},
                      RangeCase{"PlayerAt15_5IsSkipped", true, true, {25.5f, 0, 0}, false},
                      RangeCase{"CameraWithoutAPlayer", false, true, {0, 0, 25.0f}, true},
                      RangeCase{"CameraWithoutAPlayerTooFar", false, true, {0, 0, 25.5f}, false},
                      RangeCase{"ThePlayerWinsOverTheCamera", true, true, {0, 0, 24.0f}, false},
                      RangeCase{"NeitherUsesTheOrigin", false, false, {0, 15.0f, 0}, true},
                      RangeCase{"NeitherUsesTheOriginTooFar", false, false, {0, 15.5f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, APlayerHookWithNoPlayerFallsBackToTheCamera) {
    // The hook is set but returns nothing, which must count the same as having no hook.
    AudioManager::SetPlayerPositionHook([] { return std::optional<Vector3>(); });
    AudioManager::SetCameraPositionHook([] { return std::optional<Vector3>(Vector3{0.0f, 0.0f, -30.0f}); });
    EXPECT_EQ(AudioManager::PlayerPosition(), Vector3(0.0f, 0.0f, -30.0f));
}

TEST_F(AudioManagerTest, FlatEffectsPlayOnTheirOwnSource) {
    // Without a position the effect isn't subject to range or repeat rules based on place; it gets
    // a flat source made on demand and leaves the pool alone.
    AudioManager::PlayEffect(SoundType::NitroActivated);
    AudioSource* flat = Manager()->InnerAudioSource();
    ASSERT_TRUE(flat);
    EXPECT_TRUE(flat->IsPlaying());
    EXPECT_EQ(flat->SpatialBlend(), 0.0f);
    EXPECT_EQ(flat->Clip()->Name(), "Sound/NitroActivated");
    EXPECT_EQ(PoolPlaying(), 0);
}

TEST_F(AudioManagerTest, GameMusicAskedTwiceKeepsItsTrackThenMovesOn) {
    AudioManager::PlayMusic(MusicType::GameTrack);
    AudioSource* player = Manager()->MusicPlayer();
    ASSERT_TRUE(player->IsPlaying());
    auto first = player->Clip();
    Frames(6);
    // Asking for the type already playing must neither pick a new track nor start the current one
    // over.
    AudioManager::PlayMusic(MusicType::GameTrack);
    EXPECT_EQ(player->Clip(), first);
    EXPECT_NEAR(player->Time(), 6 * FRAME, 1e-6); // not restarted
    // Each track lasts half a second; over many ends both tracks come up.
    std::set<std::string> heard;
    // 1200 frames are 20 s, room for about forty tracks of half a second, so hearing just one of
    // the two by chance is very unlikely.
    for (int i = 0; i < 40 * 30; ++i) {
        Frames(1);
        EXPECT_TRUE(player->IsPlaying()); // a new track starts in the frame the old one ends
        heard.insert(player->Clip()->Name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Sound/Music/Tracks/One", "Sound/Music/Tracks/Two"}));
}

TEST_F(AudioManagerTest, MenuMusicRepeatsAndOtherMusicReplacesIt) {
    // Asking for no music at the start must not wake the music player.
    AudioManager::PlayMusic(MusicType::NoMusic);
    EXPECT_FALSE(Manager()->MusicPlayerActivated());
    AudioManager::PlayMusic(MusicType::Menu);
    AudioSource* player = Manager()->MusicPlayer();
    Frames(61); // the one-second theme ended and started again
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Clip()->Name(), "Sound/Music/Menu");
    EXPECT_LT(player->Time(), 0.1);
    AudioManager::PlayMusic(MusicType::Victory);
    EXPECT_EQ(player->Clip()->Name(), "Sound/Music/VictoryMusic");
    EXPECT_EQ(Manager()->PlayingMusicType(), MusicType::Victory);
    // This request isn't a way to stop the music: the victory theme stays the recorded type.
    AudioManager::PlayMusic(MusicType::NoMusic); // changes nothing
    EXPECT_EQ(Manager()->PlayingMusicType(), MusicType::Victory);
}

TEST_F(AudioManagerTest, WithSoundOffMusicIsNotEvenRecorded) {
    Manager();
    AudioManager::SwitchSound();
    ASSERT_FALSE(AudioManager::SoundEnabled());
    AudioManager::PlayMusic(MusicType::Menu);
    // A request made with the sound off is dropped and not kept for later, which is why switching
    // the sound on again starts nothing.
    EXPECT_EQ(Manager()->PlayingMusicType(), MusicType::NoMusic);
    AudioManager::PlayEffect(SoundType::CarHitHeavy, Vector3{0.0f});
    AudioManager::PlayEffect(SoundType::NitroActivated);
    EXPECT_EQ(PoolPlaying(), 0);
    EXPECT_FALSE(Manager()->InnerAudioSource());
    AudioManager::SwitchSound(); // on: no music had started, so none plays
    Frames(2);
    EXPECT_FALSE(Manager()->MusicPlayer()->IsPlaying());
    // The recorder exists where OpenAL offers a loopback device; there it also confirms that no
    // clip at all reached the output.
    if (recorder) { EXPECT_EQ(Started("Sound/"), 0); }
}

// Starts one sound of each kind, music, placed and flat, so that one switch has to silence all
// three, while the second switch may bring back just the music.
TEST_F(AudioManagerTest, TheSwitchStopsEverythingAndResumesOnlyMusic) {
    int enabled = 0, disabled = 0;
    Subscription on = AudioManager::OnSoundEnabledEvent.Subscribe([&] { ++enabled; });
    Subscription off = AudioManager::OnSoundDisabledEvent.Subscribe([&] { ++disabled; });
    AudioManager::PlayMusic(MusicType::Menu);
    AudioManager::PlayEffect(SoundType::CarExplosion, Vector3{0.0f});
    AudioManager::PlayEffect(SoundType::NitroActivated);
    Frames(3);
    AudioManager::SwitchSound();
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(enabled, 0);
    EXPECT_FALSE(Manager()->MusicPlayer()->IsPlaying());
    EXPECT_FALSE(Manager()->InnerAudioSource()->IsPlaying());
    EXPECT_EQ(PoolPlaying(), 0);
    Frames(3); // music does not carry on by itself while off
    EXPECT_FALSE(Manager()->MusicPlayer()->IsPlaying());
    AudioManager::SwitchSound();
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(Manager()->MusicPlayer()->IsPlaying());
    // The music starts again from its beginning instead of going on from where it was cut.
    EXPECT_DOUBLE_EQ(Manager()->MusicPlayer()->Time(), 0.0);
    EXPECT_EQ(PoolPlaying(), 0); // effects are not resumed
}

TEST_F(AudioManagerTest, SetSoundActivityToTheSameValueDoesNothing) {
    AudioManager::PlayMusic(MusicType::Menu);
    Frames(5);
    Manager()->SetSoundActivity(true);
    // Had the call been treated as a real switch, the music would have restarted and its time
    // would be back at zero, not five frames in.
    EXPECT_NEAR(Manager()->MusicPlayer()->Time(), 5 * FRAME, 1e-6);
}

TEST_F(AudioManagerTest, SwitchingWithNoManagerStillRaisesTheEvent) {
    int disabled = 0;
    Subscription off = AudioManager::OnSoundDisabledEvent.Subscribe([&] { ++disabled; });
    // The setting and its events are static, so they have to work before anything has asked for a
    // manager.
    AudioManager::SwitchSound();
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(AudioManager::SoundEnabled());
}

TEST_F(AudioManagerTest, PreloadingDecodesOnlyWhenTheOutputPlaysSamples) {
    if (!recorder) GTEST_SKIP() << "OpenAL has no loopback device here";
    // Created before the current output is closed and held until the second half, where it
    // replaces the null output.
    auto loopback = LoopbackAudioBackend::Create();
    Audio::Close(); // the null output, as headless
    AudioManager::PreloadFightSounds();
    // The null output plays no samples, so decoding for it would cost time and memory for nothing.
    EXPECT_EQ(AudioClip::DecodedCount(), 0u);
    Audio::SetBackend(std::move(loopback));
    AudioManager::PreloadFightSounds();
    for (const char* path : {"Sound/Music/Tracks/One", "Sound/Music/Tracks/Two", "Sound/Music/VictoryMusic", "Sound/CarExplosion",
                             "Sound/CarHitHeavy/A", "Sound/CarHitLight/C"})
        EXPECT_TRUE(AudioClip::Load(path)->IsDecoded()) << path;
    // This also shows that loading a clip doesn't decode it, so the checks above do measure what
    // the preloading did.
    EXPECT_FALSE(AudioClip::Load("Sound/Music/Menu")->IsDecoded()); // not a fight's
}

TEST_F(AudioManagerTest, EffectsReachTheRecordingBackendAtTheirPlace) {
    if (!recorder) GTEST_SKIP() << "OpenAL has no loopback device here";
    GameObject* camera = world->CreateObject("Camera");
    camera->AddComponent<AudioListener>();
    // The listener stands at the origin, so the effect lies 5 to its right: inside the range, but
    // far enough for the fade to lower its gain.
    AudioManager::PlayEffect(SoundType::CarHitHeavy, {5.0f, 0.0f, 0.0f});
    // Matched by folder, because which of the three variants plays is left to chance.
    ASSERT_EQ(Started("Sound/CarHitHeavy/"), 1);
    const VoiceParams& p = recorder->StartedClips().back().params;
    EXPECT_GT(p.direction.x, 0.9f); // to the right of the listener
    EXPECT_LT(p.gain, 1.0f);        // linear fade over the source's distance
}

} // namespace
