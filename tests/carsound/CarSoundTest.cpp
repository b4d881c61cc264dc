// Car sounds: the engine state for what a car does, the computer cars' placed engines, the
// player's cross-fade and tyre screech, the sound switch in a fight (engines come back), the
// explosion of a destroyed car, and a second of a fight rendered on the recording backend.
#include "audio/AudioManager.h"
#include "carsound/AdvancedCarSoundController.h"
#include "carsound/SimpleCarSoundController.h"
#include "drivers/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"
#include "vehicle/CarController.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

struct StateCase {
    const char* name;
    AcceleratorStatus status;
    float accelerationProgress;
    float speedCf;
    bool braking;
    EngineSoundState expected;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class EngineState : public ::testing::TestWithParam<StateCase> {};

TEST_P(EngineState, FollowsThrottleSpeedBrakesAndDirection) {
    const StateCase& c = GetParam();
    EXPECT_EQ(SimpleCarSoundController::ChooseState(c.status, c.accelerationProgress, c.speedCf, c.braking), c.expected);
}

using AS = AcceleratorStatus;
using ES = EngineSoundState;
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineState,
    ::testing::Values(StateCase{"IdleRolling", AS::Idle, 0.0f, 0.8f, false, ES::Disabled},
                      StateCase{"IdleBrakingSlow", AS::Idle, 0.0f, 0.3f, true, ES::Disabled},
                      StateCase{"IdleBrakingAtExactlyHalfSpeed", AS::Idle, 0.0f, 0.5f, true, ES::Disabled},
                      StateCase{"IdleBrakingAboveHalfSpeed", AS::Idle, 0.0f, 0.51f, true, ES::Braking},
                      StateCase{"AcceleratingFromRest", AS::Accelerate, 0.0f, 0.0f, false, ES::Accelerating},
                      StateCase{"AcceleratingAtExactly0_9", AS::Accelerate, 0.9f, 0.7f, false, ES::Accelerating},
                      StateCase{"FullThrottleAbove0_9", AS::Accelerate, 0.91f, 0.7f, false, ES::FullThrottle},
                      StateCase{"AcceleratingWhileBraking", AS::Accelerate, 0.5f, 0.9f, true, ES::Accelerating},
                      StateCase{"ReversingFromRest", AS::Backway, 0.0f, 0.0f, false, ES::Backway},
                      StateCase{"ReversingWithNegativeProgress", AS::Backway, -0.6f, 0.3f, false, ES::Backway}),
    [](const auto& info) { return std::string(info.param.name); });

// A fight from the real content with the recording backend in place.
class FightSound : public SessionFixture {
protected:
    FightSound() {
        auto backend = LoopbackAudioBackend::Create();
        recorder = backend.get();
        Audio::SetBackend(std::move(backend));
        AudioManager::TEST_Reset();
    }
    ~FightSound() override {
        world.reset();
        AudioManager::TEST_Reset();
        Audio::Close();
    }
    // Starts the fight and runs until the player's car is on the ground and the session runs.
    void StartFight() {
        GameSessionContainer::Instance()->StartGameSession();
        Frames(2);
        Tap();
        for (int i = 0; i < 120 && !(PlayerCar() && PlayerCar()->ModelReady() && GameManager::Current() &&
                                        GameManager::Current()->SessionStarted());
             ++i)
            Frames(1);
        ASSERT_TRUE(PlayerCar());
        ASSERT_TRUE(GameManager::Current()->SessionStarted());
        Frames(2);
    }
    CarController* PlayerCar() const {
        Ref<PlayerController> player = PlayerController::Current();
        return player ? player->CarController().Get() : nullptr;
    }
    AdvancedCarSoundController* PlayerSound() const {
        CarController* car = PlayerCar();
        return car ? car->GetGameObject().GetComponentInChildren<AdvancedCarSoundController>() : nullptr;
    }
    std::vector<SimpleCarSoundController*> BotSounds() const {
        std::vector<SimpleCarSoundController*> out;
        for (auto* s : world->FindObjectsOfType<SimpleCarSoundController>())
            if (!dynamic_cast<AdvancedCarSoundController*>(s)) out.push_back(s);
        return out;
    }
    void Press(AcceleratorStatus status) { PlayerCar()->ChangeAcceleratorStatus(status, 1.0f, true); }

    LoopbackAudioBackend* recorder = nullptr;
};

TEST_F(FightSound, EachCarGetsTheControllerForItsDriver) {
    StartFight();
    AdvancedCarSoundController* player = PlayerSound();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->SourcesSpatial(), 0.0f);
    for (AudioSource* s : {player->SourceA(), player->SourceB(), player->SteeringSource()}) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->SpatialBlend(), 0.0f);
        EXPECT_TRUE(s->Loop());
    }
    EXPECT_EQ(player->SteeringSource()->Clip(), player->SoundPack()->Brakes());
    const auto bots = BotSounds();
    ASSERT_FALSE(bots.empty());
    for (SimpleCarSoundController* bot : bots) {
        ASSERT_TRUE(bot->EngineSource());
        EXPECT_EQ(bot->EngineSource()->SpatialBlend(), 0.8f);
        EXPECT_EQ(bot->EngineSource()->MaxDistance(), 25.0f);
        ASSERT_TRUE(bot->SoundPack());
    }
}

TEST_F(FightSound, EachCarModelHasItsOwnPack) {
    StartFight();
    std::set<std::string> packs;
    for (auto* s : world->FindObjectsOfType<SimpleCarSoundController>()) packs.insert(s->SoundPack()->AssetPath());
    const auto cars = world->FindObjectsOfType<CarController>();
    std::set<std::string> models;
    for (auto* c : cars) models.insert(c->CarSettings()->AssetPath());
    EXPECT_EQ(packs.size(), models.size());
    EXPECT_EQ(packs.count(CarSoundPack::DEFAULT_PATH), 0u);
}

TEST_F(FightSound, ThePlayersEngineCrossFadesOverOneSecond) {
    StartFight();
    AdvancedCarSoundController* sound = PlayerSound();
    ASSERT_TRUE(sound);
    Press(AcceleratorStatus::Accelerate);
    ASSERT_EQ(sound->EngineState(), EngineSoundState::Accelerating);
    AudioSource* a = sound->SourceA();
    AudioSource* b = sound->SourceB();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(a->Clip(), sound->SoundPack()->_acceleration);
    Frames(30);
    EXPECT_NEAR(a->Volume(), 0.5f, 0.02f);
    Frames(31);
    EXPECT_FLOAT_EQ(a->Volume(), 1.0f);

    Press(AcceleratorStatus::Backway); // B takes the reverse loop and fades in; A fades out
    EXPECT_EQ(sound->EngineState(), EngineSoundState::Backway);
    EXPECT_EQ(b->Clip(), sound->SoundPack()->_backway);
    Frames(30);
    EXPECT_NEAR(b->Volume(), 0.5f, 0.02f);
    EXPECT_NEAR(a->Volume(), 0.5f, 0.02f);
    // A third change during the cross-fade restarts the older source (A) with the new loop.
    Press(AcceleratorStatus::Accelerate);
    EXPECT_EQ(a->Clip(), sound->SoundPack()->_acceleration);
    EXPECT_FLOAT_EQ(a->Volume(), 0.0f);
    EXPECT_DOUBLE_EQ(a->Time(), 0.0);
    Frames(61);
    EXPECT_FLOAT_EQ(a->Volume(), 1.0f);
    EXPECT_FALSE(b->IsPlaying()); // faded out and stopped
}

TEST_F(FightSound, TheScreechFadesInOverASecondAndOutOverHalf) {
    StartFight();
    AdvancedCarSoundController* sound = PlayerSound();
    ASSERT_TRUE(sound);
    AudioSource* screech = sound->SteeringSource();
    PlayerCar()->ChangeSteerValue(1.0f);
    int frames = 0;
    while (!sound->SteerSoundEnabled() && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(sound->SteerSoundEnabled());
    EXPECT_TRUE(screech->IsPlaying());
    EXPECT_NEAR(screech->Volume(), 1.0f / 60.0f, 1e-4f);
    Frames(29);
    EXPECT_NEAR(screech->Volume(), 0.5f, 1e-4f);
    Frames(31);
    EXPECT_FLOAT_EQ(screech->Volume(), 1.0f);
    PlayerCar()->ChangeSteerValue(0.0f);
    while (sound->SteerSoundEnabled() && frames < 240) {
        Frames(1);
        ++frames;
    }
    Frames(14);
    EXPECT_NEAR(screech->Volume(), 0.5f, 0.04f);
    Frames(16);
    EXPECT_FALSE(screech->IsPlaying());
}

TEST_F(FightSound, HalfLockIsNotYetAScreech) {
    StartFight();
    AdvancedCarSoundController* sound = PlayerSound();
    ASSERT_TRUE(sound);
    PlayerCar()->ChangeSteerValue(0.5f);
    Frames(120);
    ASSERT_FLOAT_EQ(std::abs(PlayerCar()->SteerProgress()), 0.5f);
    EXPECT_FALSE(sound->SteerSoundEnabled());
    EXPECT_FALSE(sound->SteeringSource()->IsPlaying());
    PlayerCar()->ChangeSteerValue(-0.6f);
    Frames(120);
    EXPECT_TRUE(sound->SteerSoundEnabled());
    EXPECT_TRUE(sound->SteeringSource()->IsPlaying());
}

TEST_F(FightSound, EnginesComeBackWhenSoundIsSwitchedOnAgain) {
    StartFight();
    Press(AcceleratorStatus::Accelerate);
    Frames(2);
    ASSERT_TRUE(PlayerSound()->SourceA()->IsPlaying());
    auto bots = BotSounds();
    AudioManager::SwitchSound();
    Frames(1);
    EXPECT_FALSE(PlayerSound()->SourceA()->IsPlaying());
    for (auto* bot : bots) EXPECT_FALSE(bot->EngineSource()->IsPlaying());
    AudioManager::SwitchSound();
    Frames(1);
    // The player still accelerates: the same state as before the switch, and yet it sounds.
    EXPECT_EQ(PlayerSound()->EngineState(), EngineSoundState::Accelerating);
    AudioSource* a = PlayerSound()->SourceA();
    AudioSource* b = PlayerSound()->SourceB();
    EXPECT_TRUE(a->IsPlaying() || b->IsPlaying());
}

// A paused fight is silent: every engine holds where it was and runs on afterwards.
TEST_F(FightSound, APausedFightHoldsEveryEngine) {
    StartFight();
    Press(AcceleratorStatus::Accelerate);
    Frames(30);
    AudioSource* player = PlayerSound()->SourceA()->IsPlaying() ? PlayerSound()->SourceA() : PlayerSound()->SourceB();
    ASSERT_TRUE(player->IsPlaying());
    // The music plays through a pause: turn it down so the recording hears only the fight.
    for (auto* sound : world->FindObjectsOfType<AudioSource>())
        if (!sound->PausesWithGame()) sound->SetVolume(0.0f);
    world->GetClock().paused = true;
    Frames(2);
    for (auto* sound : world->FindObjectsOfType<AudioSource>()) {
        if (sound->IsPlaying()) {
            EXPECT_EQ(sound->IsHeld(), sound->PausesWithGame()) << sound->GetGameObject().Name();
        }
    }
    EXPECT_TRUE(player->IsHeld());
    for (auto* bot : BotSounds()) EXPECT_TRUE(bot->EngineSource()->PausesWithGame());
    if (recorder) {
        recorder->RenderSeconds(0.05);
        EXPECT_EQ(PeakOf(recorder->RenderSeconds(0.1)), 0.0f);
    }
    world->GetClock().paused = false;
    Frames(2);
    EXPECT_FALSE(player->IsHeld());
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(FightSound, NothingSoundsBeforeTheSessionStarts) {
    GameSessionContainer::Instance()->StartGameSession();
    Frames(30); // no press: the fight waits
    ASSERT_TRUE(PlayerCar());
    Press(AcceleratorStatus::Accelerate);
    Frames(1);
    AdvancedCarSoundController* sound = PlayerSound();
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->PlaySounds());
    EXPECT_FALSE(sound->SourceA()->IsPlaying());
    EXPECT_EQ(sound->EngineState(), EngineSoundState::Disabled);
}

TEST_F(FightSound, ADestroyedCarExplodesWhereItWasAndFallsSilent) {
    StartFight();
    auto bots = BotSounds();
    ASSERT_FALSE(bots.empty());
    SimpleCarSoundController* bot = bots.front();
    CarController* car = bot->GetGameObject().GetComponentInParent<CarController>();
    ASSERT_TRUE(car);
    AudioManager::SetPlayerPositionHook([pos = bot->GetTransform().Position()] { return std::optional<Vector3>(pos); });
    const int before = AudioManager::GetCurrent()->EffectRequests(SoundType::CarExplosion);
    car->Kill();
    EXPECT_EQ(AudioManager::GetCurrent()->EffectRequests(SoundType::CarExplosion), before + 1);
    EXPECT_FALSE(bot->EngineSource()->IsPlaying());
    if (recorder) {
        bool heard = false;
        for (const auto& s : recorder->StartedClips()) heard |= s.clip == "Sound/CarExplosion";
        EXPECT_TRUE(heard);
    }
}

TEST_F(FightSound, ASecondOfAFightIsHeardButAFarExplosionIsNot) {
    if (!recorder) GTEST_SKIP() << "OpenAL has no loopback device here";
    StartFight();
    PlayerCar()->GetGameObject().AddComponent<AudioListener>();
    Press(AcceleratorStatus::Accelerate);
    const Vector3 far = PlayerCar()->Position() + Vector3{200.0f, 0.0f, 0.0f};
    AudioManager::PlayEffect(SoundType::CarExplosion, far);
    std::vector<float> second;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const auto part = recorder->Render(recorder->SampleRate() / 60);
        second.insert(second.end(), part.begin(), part.end());
    }
    EXPECT_GT(RmsOf(second), 0.01f) << "engines and music should be heard";
    EXPECT_LE(PeakOf(second), 1.0f);
    int music = 0, explosions = 0;
    for (const auto& s : recorder->StartedClips()) {
        music += s.clip.rfind("Sound/Music/Tracks/", 0) == 0 ? 1 : 0;
        explosions += s.clip == "Sound/CarExplosion" ? 1 : 0;
    }
    EXPECT_EQ(music, 1);
    EXPECT_EQ(explosions, 0);
}


namespace {
// With CRASHMOOR_SOUND_DUMP set to a folder, a mix is also written there as a WAV for sox.
void DumpMix(const std::vector<float>& stereo, int rate, const char* name) {
    const char* folder = std::getenv("CRASHMOOR_SOUND_DUMP");
    if (!folder) return;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const std::string path = (std::filesystem::path(folder) / (std::string(name) + ".wav")).string();
    if (SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info)) {
        sf_writef_float(f, stereo.data(), static_cast<sf_count_t>(stereo.size() / 2));
        sf_close(f);
    }
}
double Db(float rms) { return 20.0 * std::log10(std::max(rms, 1e-9f)); }
} // namespace

// As the player hears it: the listener on the fight camera, well behind the car. A heavy crash
// at the player's own car sounds well over its engine.
TEST_F(FightSound, ACrashAtThePlayersCarIsLouderThanTheEngines) {
    if (!recorder) GTEST_SKIP() << "OpenAL has no loopback device here";
    StartFight();
    Press(AcceleratorStatus::Accelerate);
    const int rate = recorder->SampleRate();
    auto run = [&](double seconds) {
        std::vector<float> mix;
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            Frames(1);
            const auto part = recorder->Render(rate / 60);
            mix.insert(mix.end(), part.begin(), part.end());
        }
        return mix;
    };
    run(1.0); // the engine up to speed and the camera behind the car
    AudioManager::PlayMusic(MusicType::NoMusic);
    // Each crash against the quarter second of engines just before it (the engines' level
    // moves with the car's speed).
    const std::vector<float> engines = run(0.25);
    const CarController* car = PlayerCar();
    ASSERT_TRUE(car);
    const Vector3 crashSpot = car->Position(), crashForward = car->GetTransform().Forward();
    AudioManager::PlayEffect(SoundType::CarHitHeavy, crashSpot);
    const std::vector<float> atCar = run(0.25);
    run(1.5); // the crash dies away
    const std::vector<float> enginesAgain = run(0.25);
    // Two seconds on, the car may have been wrecked and taken away: ask for it again (and,
    // while none stands, play the far crash ahead of where the first one was).
    const CarController* now = PlayerCar();
    const Vector3 ahead = now ? now->Position() + now->GetTransform().Forward() * 13.0f : crashSpot + crashForward * 13.0f;
    AudioManager::PlayEffect(SoundType::CarHitHeavy, ahead);
    const std::vector<float> farSide = run(0.25);
    DumpMix(engines, rate, "engines");
    DumpMix(atCar, rate, "crash-at-car");
    DumpMix(enginesAgain, rate, "engines-again");
    DumpMix(farSide, rate, "crash-13m-ahead");
    const double e = Db(RmsOf(engines)), c = Db(RmsOf(atCar)), e2 = Db(RmsOf(enginesAgain)), f = Db(RmsOf(farSide));
    std::printf("engines %.1f dB, crash at the car %.1f dB, engines %.1f dB, crash 13 m ahead %.1f dB\n", e, c, e2, f);
    EXPECT_GT(c - e, 4.0) << "a crash at the player's car stands out over the engines";
    // The engines' level moves too much from one quarter second to the next for the far
    // crash to be judged here: its figures are printed (and dumped) to be read.
}

} // namespace
