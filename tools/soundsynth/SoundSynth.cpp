// Makes every sound and music clip of the game as 16-bit WAV files under an output folder,
// at the resource paths the game loads them from ("Sound/CarHitHeavy/Heavy1.wav", ...), and
// prints one line per file: its path and the Vorbis quality it should be encoded at.
// Usage: soundsynth OUTPUT_FOLDER. tools/make-sounds.sh runs it and encodes the result.
#include "Sounds.h"

#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace Synth;
namespace fs = std::filesystem;

namespace {

fs::path g_out;

bool Write(const std::string& resourcePath, const float* interleaved, size_t frames, int channels, double rate, double quality) {
    const fs::path file = g_out / (resourcePath + ".wav");
    fs::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_writef_float(f, interleaved, static_cast<sf_count_t>(frames));
    sf_close(f);
    std::printf("%s %.1f\n", resourcePath.c_str(), quality);
    return true;
}

bool Mono(const std::string& path, const Buffer& b, double quality = 2.0) { return Write(path, b.data(), b.size(), 1, FX_RATE, quality); }

bool Music(const std::string& path, const Stereo& s) {
    Buffer both(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        both[2 * i] = s.l[i];
        both[2 * i + 1] = s.r[i];
    }
    return Write(path, both.data(), s.size(), 2, MUSIC_RATE, 0.0);
}

// The cars' engine characters: light cars buzz high and bright, heavy ones rumble low.
const EngineVoice CARS[] = {
    // name              seed accel full  tilt burble noise noiseHz cutoff squeal whine
    {"Kafer",            11,  78,   124,  0.55, 0.12, 0.35, 2600,  7000,  1250,  820},
    {"VWMinibus",        12,  56,   88,   0.90, 0.30, 0.30, 1600,  3600,  980,   640},
    {"FordMustang1965",  13,  48,   80,   1.20, 0.60, 0.22, 1100,  2600,  1120,  700},
    {"ChevroletCamaro",  14,  60,   98,   1.00, 0.45, 0.25, 1500,  3600,  1180,  760},
    {"CrownVictoria",    15,  40,   64,   1.60, 0.30, 0.15, 800,   1500,  900,   560},
    {"DodgeChallenger",  16,  36,   60,   1.40, 0.80, 0.20, 900,   1800,  1020,  600},
    {"Default",          17,  64,   102,  1.00, 0.25, 0.25, 1400,  3200,  1100,  720},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundsynth OUTPUT_FOLDER\n");
        return 2;
    }
    g_out = argv[1];
    bool ok = true;
    const char* weights[] = {"Light", "Medium", "Heavy"};
    for (int w = 0; w < 3; ++w)
        for (int v = 1; v <= 3; ++v)
            ok &= Mono(std::string("Sound/CarHit") + weights[w] + "/" + weights[w] + std::to_string(v), CarHit(static_cast<HitWeight>(w), v));
    ok &= Mono("Sound/CarExplosion", CarExplosion());
    ok &= Mono("Sound/TiresScreech", TiresScreech());
    ok &= Mono("Sound/NitroEffect", NitroEffect());
    ok &= Mono("Sound/NitroActivated", NitroActivated());
    ok &= Mono("Sound/UI/ButtonClick", ButtonClick());
    const std::pair<EngineClip, const char*> clips[] = {{EngineClip::Acceleration, "Acceleration"},
                                                       {EngineClip::FullThrottle, "FullThrottle"},
                                                       {EngineClip::Brakes, "Brakes"},
                                                       {EngineClip::Backway, "Backway"}};
    for (const EngineVoice& car : CARS)
        for (const auto& [clip, name] : clips) ok &= Mono("Sound/Cars/" + car.name + "/" + name, Engine(car, clip), 1.0);
    ok &= Music("Sound/Music/Menu", MenuTheme());
    ok &= Music("Sound/Music/Tracks/FightTrack1", FightTrack(1));
    ok &= Music("Sound/Music/Tracks/FightTrack2", FightTrack(2));
    ok &= Music("Sound/Music/VictoryMusic", VictorySting());
    return ok ? 0 : 1;
}
