// The sound set in the content folder: a clip for every sound, three or more variants of each
// hit, the music the game asks for, and frames of a busy fight's sound that allocate nothing.
#include "audio/AudioManager.h"
#include "audio/MusicTrackExtension.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "support/AllocationCounter.h"
#include "support/SessionFixture.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// The tests load the real sound set through SessionFixture, then either measure clips or play them
// in the fixture's world frame by frame. AudioManager is shared static state, so the fixture
// resets it before and after each test and no playing sound or music reaches the next one. The
// allocation test depends on order: a warm-up loop comes first, and only then does the counting
// scope open.
class SoundContent : public SessionFixture {
protected:
    SoundContent() { AudioManager::TEST_Reset(); }
    ~SoundContent() override { AudioManager::TEST_Reset(); }
};

TEST_F(SoundContent, EverySoundHasAClipAndEveryHitThreeVariants) {
    // The loop walks the enum's own name table, so a sound listed there without a clip fails here
    // under its name.
    for (const auto& [type, name] : EnumNames<SoundType>::entries) {
        if (type == SoundType::Undefined) continue;
        EXPECT_TRUE(AudioManager::GetAudioClip(type)) << name;
    }
    for (const char* folder : {"Sound/CarHitLight/", "Sound/CarHitMedium/", "Sound/CarHitHeavy/"})
        EXPECT_GE(AudioClip::LoadAll(folder).size(), 3u) << folder;
    // Heavier hits last longer.
    const double light = AudioClip::Load("Sound/CarHitLight/Light1")->Length();
    const double medium = AudioClip::Load("Sound/CarHitMedium/Medium1")->Length();
    const double heavy = AudioClip::Load("Sound/CarHitHeavy/Heavy1")->Length();
    // Both comparisons are strict, so two clips of equal length fail as well. Only the first
    // variant of each weight is measured.
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, heavy);
    EXPECT_TRUE(AudioClip::Load("Sound/UI/ButtonClick"));
}

TEST_F(SoundContent, TheMusicTheGameAsksFor) {
    ASSERT_TRUE(MusicTrackExtension::GetClip(MusicType::Menu));
    const auto tracks = AudioClip::LoadAll(MusicTrackExtension::TRACKS_FOLDER);
    // At least two tracks must be there before the loop, as an empty list would pass it without
    // checking a single length.
    ASSERT_GE(tracks.size(), 2u);
    for (const auto& track : tracks) EXPECT_GE(track->Length(), 90.0) << track->Name();
    auto victory = MusicTrackExtension::GetClip(MusicType::Victory);
    ASSERT_TRUE(victory);
    EXPECT_LT(victory->Length(), 10.0);
    // The value for no music gives an empty clip, while Menu and Victory above must give a real
    // one.
    EXPECT_FALSE(MusicTrackExtension::GetClip(MusicType::NoMusic));
}

TEST_F(SoundContent, BusySoundFramesAllocateNothing) {
    GameObject* car = world->CreateObject("car");
    auto* engine = car->AddComponent<AudioSource>();
    engine->SetClip(AudioClip::Load("Sound/Cars/Kafer/Acceleration"));
    engine->SetLoop(true);
    engine->SetSpatialBlend(0.8f);
    engine->Play();
    AudioManager::PlayMusic(MusicType::GameTrack);
    for (int i = 0; i < 40; ++i) { // every clip looked up and every source made once
        AudioManager::PlayEffect(i % 2 ? SoundType::CarHitHeavy : SoundType::CarHitLight, {static_cast<float>(i % 8), 0.0f, 0.0f});
        AudioManager::PlayEffect(SoundType::NitroActivated);
        Frames(1);
    }
    auto busyFrames = [&] {
        for (int i = 0; i < 120; ++i) {
            car->GetTransform().SetPosition({static_cast<float>(i) * 0.1f, 0.0f, 3.0f});
            if (i % 5 == 0) AudioManager::PlayEffect(SoundType::CarHitLight, {static_cast<float>(i % 8), 0.0f, 1.0f});
            if (i % 30 == 0) AudioManager::PlayEffect(SoundType::NitroActivated);
            Frames(1);
        }
    };
    // Once through first, so that whatever pool the service grows to for this traffic (its
    // size can depend on what earlier fights left playing) is grown before counting.
    busyFrames();
    AllocationScope scope;
    busyFrames();
    EXPECT_EQ(scope.Count(), 0u);
}

} // namespace
