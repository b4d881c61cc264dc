// Engine loops: an additive model of a firing engine (whole- and half-order harmonics for
// uneven firing, combustion noise pulsing with the firing), then the body's low-pass.
#include "Sounds.h"

namespace Synth {

namespace {

// Builds a car's seamless engine loops. Engine picks pitch, load and level for the clip, has
// EngineTone sum up to 48 harmonics and pulsed noise, and adds a tyre squeal for braking or a gear
// whine for reversing. The layers are rendered for the loop plus its overlap and mixed before
// JoinLoop closes them, so they cross the seam together; mean removal and RMS levelling come last.
constexpr double LOOP_SECONDS = 2.4;
constexpr double OVERLAP_SECONDS = 0.3;

// `load` 0 .. 1 brightens the sound (more throttle, more upper harmonics and noise).
Buffer EngineTone(const EngineVoice& v, double hz, double load, uint64_t seed, size_t n) {
    Rng rng(seed);
    constexpr int K = 48;
    double amp[K], phaseOffset[K];
    for (int k = 0; k < K; ++k) {
        const double order = 0.5 * (k + 1); // 0.5, 1, 1.5, ...
        const bool half = (k % 2) == 0;
        // Amplitude follows the order to a power that load flattens: with tilt 1.6, order 24 gets
        // about 0.007 at load 0.1 and 0.03 at load 1, before the random factor. Burble scales only
        // the half orders.
        amp[k] = std::pow(order, -(v.tilt - 0.5 * load)) * (half ? v.burble : 1.0) * rng.Range(0.6, 1.0);
        phaseOffset[k] = rng.Uniform() * 2 * PI;
    }
    Buffer out(n, 0.0f);
    Drift drift(seed + 1, 2.0, FX_RATE), jitter(seed + 2, 25.0, FX_RATE);
    Biquad noiseBand(Biquad::BandPass, v.noiseHz, 0.8, FX_RATE);
    Biquad body(Biquad::LowPass, v.cutoffHz * (1.0 + 0.8 * load), 0.7, FX_RATE);
    Biquad body2(Biquad::LowPass, v.cutoffHz * (1.0 + 0.8 * load) * 1.5, 0.7, FX_RATE);
    double phase = 0; // of the half-order: one turn per two firings
    for (size_t i = 0; i < n; ++i) {
        const double f = hz * (1.0 + 0.012 * drift() + 0.004 * jitter());
        phase += 2 * PI * (0.5 * f) / FX_RATE;
        // Taking off whole turns changes no harmonic, as each uses a whole multiple of phase; it
        // only keeps the number small.
        if (phase > 2 * PI * 1000) phase -= 2 * PI * 1000;
        double s = 0;
        for (int k = 0; k < K; ++k) {
            // Orders rise with k, so once one is too near the Nyquist limit the rest are too.
            if (0.5 * (k + 1) * f > FX_RATE * 0.42) break;
            s += amp[k] * std::sin((k + 1) * phase + phaseOffset[k]);
        }
        // Combustion noise comes in pulses, one per firing.
        const double pulse = std::pow(0.5 + 0.5 * std::cos(2 * phase), 4.0);
        s += v.noise * (0.4 + load) * pulse * 6.0 * noiseBand(static_cast<float>(rng.Signed()));
        out[i] = body2(body(static_cast<float>(s)));
    }
    return out;
}

Buffer Squeal(double hz, uint64_t seed, size_t n) {
    Rng rng(seed);
    Buffer out(n, 0.0f);
    Drift drift(seed + 1, 3.0, FX_RATE), rough(seed + 2, 45.0, FX_RATE);
    Biquad hiss(Biquad::BandPass, hz * 2.1, 1.4, FX_RATE);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        phase += 2 * PI * hz * (1.0 + 0.05 * drift()) / FX_RATE;
        const double am = 0.7 + 0.3 * rough();
        out[i] = static_cast<float>(am * (0.6 * std::sin(phase) + 0.2 * std::sin(2 * phase + 0.5) + 0.1 * std::sin(3 * phase)) +
                                    0.4 * hiss(static_cast<float>(rng.Signed())));
    }
    return out;
}

void Mix(Buffer& into, const Buffer& add, double gain) {
    for (size_t i = 0; i < into.size() && i < add.size(); ++i) into[i] += static_cast<float>(gain * add[i]);
}

} // namespace

Buffer Engine(const EngineVoice& v, EngineClip clip) {
    const size_t length = static_cast<size_t>(LOOP_SECONDS * FX_RATE), overlap = static_cast<size_t>(OVERLAP_SECONDS * FX_RATE);
    const size_t n = length + overlap;
    const uint64_t seed = v.seed * 10 + static_cast<uint64_t>(clip);
    Buffer r;
    double rmsDb = -24.0;
    switch (clip) {
    case EngineClip::Acceleration:
        r = EngineTone(v, v.accelHz, 0.6, seed, n);
        break;
    case EngineClip::FullThrottle:
        r = EngineTone(v, v.fullHz, 1.0, seed, n);
        rmsDb = -23.0;
        break;
    case EngineClip::Brakes: {
        // Tyres squealing over the engine falling back to a low idle.
        Buffer squeal = Squeal(v.squealHz, seed + 7, n), idle = EngineTone(v, v.accelHz * 0.6, 0.1, seed, n);
        // Both layers are levelled before mixing to fix their balance, the squeal 6 dB above the
        // idle; the final levelling acts on the sum.
        NormaliseRms(squeal, -22.0, 0.0);
        NormaliseRms(idle, -28.0, 0.0);
        r = squeal;
        Mix(r, idle, 1.0);
        break;
    }
    case EngineClip::Backway: {
        // Low revs with the whine of a straight-cut reverse gear.
        r = EngineTone(v, v.accelHz * 0.75, 0.3, seed, n);
        // The whine is added at fixed amplitudes, so the engine must be at a known level first, or
        // the balance would vary from car to car.
        NormaliseRms(r, -23.0, 0.0);
        Drift drift(seed + 3, 2.0, FX_RATE);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            phase += 2 * PI * v.whineHz * (1.0 + 0.01 * drift()) / FX_RATE;
            r[i] += static_cast<float>(0.05 * std::sin(phase) + 0.015 * std::sin(2 * phase));
        }
        rmsDb = -24.5;
        break;
    }
    }
    Buffer b = JoinLoop(r, length, overlap);
    RemoveMean(b);
    NormaliseRms(b, rmsDb, -1.5);
    return b;
}

} // namespace Synth
