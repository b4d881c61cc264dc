#pragma once
// The game's sounds, each made from a seed. Rates: effects and engines 22050 Hz mono, music
// 32000 Hz stereo.

#include "Dsp.h"

#include <string>

namespace Synth {

constexpr double FX_RATE = 22050.0;
constexpr double MUSIC_RATE = 32000.0;

enum class HitWeight { Light, Medium, Heavy };
Buffer CarHit(HitWeight weight, int variant);
Buffer CarExplosion();
Buffer TiresScreech();
Buffer NitroEffect();
Buffer NitroActivated();
Buffer ButtonClick();

// One car model's engine character.
struct EngineVoice {
    std::string name;
    uint64_t seed;
    double accelHz, fullHz; // firing frequency accelerating and at full throttle
    double tilt;            // how fast harmonics fall off: low buzzes, high rumbles
    double burble;          // uneven firing (half-order harmonics)
    double noise;           // combustion and intake noise
    double noiseHz;         // centre of that noise
    double cutoffHz;        // exhaust and body low-pass
    double squealHz;        // the tyre squeal of its brakes clip
    double whineHz;         // reverse gear whine
};
enum class EngineClip { Acceleration, FullThrottle, Brakes, Backway };
Buffer Engine(const EngineVoice& voice, EngineClip clip);

Stereo MenuTheme();
Stereo FightTrack(int number); // 1 or 2
Stereo VictorySting();

} // namespace Synth
