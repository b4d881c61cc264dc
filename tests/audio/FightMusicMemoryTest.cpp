// A fight from the real content leaves little decoded sound behind: the fight's music
// streams from its file while it plays, so what stays in memory is the effects and engine
// loops only.
#include "audio/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class FightMusicMemory : public SessionFixture {
protected:
    FightMusicMemory() {
        AudioClip::ClearCache();
        auto backend = LoopbackAudioBackend::Create();
        recorder = backend.get();
        if (backend) Audio::SetBackend(std::move(backend));
        AudioManager::TEST_Reset();
    }
    ~FightMusicMemory() override {
        world.reset();
        AudioManager::TEST_Reset();
        Audio::Close();
        AudioClip::ClearCache();
    }
    LoopbackAudioBackend* recorder = nullptr;
};

} // namespace

TEST_F(FightMusicMemory, TheFightsMusicStreamsAndLittleIsLeftDecoded) {
    if (!recorder) GTEST_SKIP() << "OpenAL has no loopback device here";
    GameSessionContainer::Instance()->StartGameSession();
    Frames(2);
    Tap();
    for (int i = 0; i < 120 && !(GameManager::Current() && GameManager::Current()->SessionStarted()); ++i) Frames(1);
    ASSERT_TRUE(GameManager::Current() && GameManager::Current()->SessionStarted());
    Frames(120);
    for (const auto& track : AudioClip::LoadAll("Sound/Music/Tracks/")) {
        EXPECT_TRUE(track->Streamed()) << track->Name();
        EXPECT_EQ(track->Bytes(), 0u) << track->Name();
    }
    EXPECT_EQ(recorder->OpenStreams(), 1) << "the fight's track plays from its file";
    // Effects and eight cars' engine loops: well under what one whole track (about 16 MB) took.
    EXPECT_LT(AudioClip::DecodedBytes(), 4u * 1024u * 1024u);
}
