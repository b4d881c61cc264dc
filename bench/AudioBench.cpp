// Sound costs: one frame of a busy fight's sound (eight placed engine loops, the player's
// three flat sources, music, hits every few frames) on the game side and with OpenAL's mix
// of that frame (the loopback device renders what a sound card thread would), the decode
// time of a clip's first use, and the memory held by a fight's decoded clips (the music
// streams, so it holds only its few queued buffers).
#include "audio/AudioManager.h"
#include "audio/CarSoundPack.h"
#include "launcher/GameTypes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Crashmoor;

namespace {

const char* CAR_MODELS[] = {"Kafer", "VWMinibus", "FordMustang1965", "ChevroletCamaro", "CrownVictoria", "DodgeChallenger", "Kafer", "CrownVictoria"};

struct BusyFightSound {
    LoopbackAudioBackend* recorder = nullptr;
    std::unique_ptr<World> world;
    std::vector<GameObject*> cars;
    int frame = 0;

    BusyFightSound() {
        RegisterGameTypes();
        Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
        auto backend = LoopbackAudioBackend::Create();
        recorder = backend.get();
        Audio::SetBackend(std::move(backend));
        world = std::make_unique<World>();
        world->MakeCurrent();
        GameObject* camera = world->CreateObject("Camera");
        camera->AddComponent<AudioListener>();
        for (int i = 0; i < 8; ++i) {
            GameObject* car = world->CreateObject("car", nullptr);
            auto pack = Resources::Load<CarSoundPack>(std::string("Sound/CarSoundPacks/") + CAR_MODELS[i]);
            const int sources = i == 0 ? 3 : 1; // the player's car: two engine sources and the screech
            for (int s = 0; s < sources; ++s) {
                auto* source = car->AddComponent<AudioSource>();
                source->SetLoop(true);
                source->SetSpatialBlend(i == 0 ? 0.0f : 0.8f);
                source->SetMaxDistance(25.0f);
                source->SetClip(s == 2 ? pack->_brakes : (s == 1 ? pack->_fullThrottle : pack->_acceleration));
                source->Play();
            }
            cars.push_back(car);
        }
        AudioManager::PlayMusic(MusicType::GameTrack);
        Step(true);
    }
    ~BusyFightSound() {
        world.reset();
        Audio::Close();
    }
    void Step(bool mix) {
        ++frame;
        for (size_t i = 0; i < cars.size(); ++i) {
            const float a = 0.01f * static_cast<float>(frame) + static_cast<float>(i);
            cars[i]->GetTransform().SetPosition({12.0f * std::cos(a), 0.0f, 12.0f * std::sin(a)});
        }
        if (frame % 6 == 0)
            AudioManager::PlayEffect(frame % 12 == 0 ? SoundType::CarHitHeavy : SoundType::CarHitLight, cars[static_cast<size_t>(frame / 6) % 8]->GetTransform().Position());
        world->RunFrame(1.0 / 60.0);
        if (mix && recorder) benchmark::DoNotOptimize(recorder->Render(recorder->SampleRate() / 60));
    }
};

} // namespace

// The game's side of a frame of sound: play states, gains and directions, the pool.
static void BM_AudioFrameGameSide(benchmark::State& state) {
    BusyFightSound fight;
    for (auto _ : state) fight.Step(false);
    state.counters["sources"] = static_cast<double>(fight.world->GetOrCreateSystem<AudioSystem>().Sources().size());
}
BENCHMARK(BM_AudioFrameGameSide)->Unit(benchmark::kMicrosecond);

// The same frame plus OpenAL's mix of its 1/60 s (48 kHz stereo).
static void BM_AudioFrameWithMix(benchmark::State& state) {
    BusyFightSound fight;
    if (!fight.recorder) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    for (auto _ : state) fight.Step(true);
    state.counters["playing"] = fight.world->GetOrCreateSystem<AudioSystem>().PlayingCount();
    // What a fight leaves decoded: its cars' packs (played above) and what the fight preloads.
    AudioManager::PreloadFightSounds();
    state.counters["decoded_MB"] = static_cast<double>(AudioClip::DecodedBytes()) / (1024.0 * 1024.0);
    state.counters["decoded_clips"] = static_cast<double>(AudioClip::DecodedCount());
    // The music streams: what its queued buffers hold instead of a whole decoded track.
    state.counters["stream_kB"] = static_cast<double>(fight.recorder->StreamBytes()) / 1024.0;
}
BENCHMARK(BM_AudioFrameWithMix)->Unit(benchmark::kMicrosecond);

// The first use of a clip: opening and decoding its file.
static void BM_ClipFirstUse(benchmark::State& state) {
    static const char* PATHS[] = {"Sound/CarHitLight/Light1", "Sound/CarExplosion", "Sound/Cars/Kafer/Acceleration",
                                  "Sound/Music/VictoryMusic", "Sound/Music/Tracks/FightTrack1"};
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    const char* path = PATHS[state.range(0)];
    const auto file = Resources::FileFor(path, ".ogg");
    size_t bytes = 0;
    for (auto _ : state) {
        AudioClip clip(path, *file);
        clip.Preload();
        bytes = clip.Bytes();
    }
    state.SetLabel(path);
    state.counters["decoded_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_ClipFirstUse)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
