// One-shot effects: hits by weight, the explosion, tyres, nitro and the button click.
#include "Sounds.h"

namespace Synth {

namespace {

// Renders hit, explosion, tyre, nitro and click sounds into mono buffers from noise and sines. The
// Add helpers sum decaying layers into a buffer from a given sample on, so the caller must size
// and zero it first, and whatever runs past its end is dropped. One-shots then lose their DC, get
// a tail fade and are set to a peak level. The screech and the nitro loop instead render an extra
// overlap for JoinLoop and are levelled by RMS.
size_t Samples(double seconds) { return static_cast<size_t>(seconds * FX_RATE); }

// A struck metal panel: inharmonic partials, each with its own decay.
void AddMetal(Buffer& b, size_t at, double hz, double decay, double gain, Rng& rng) {
    static const double RATIOS[] = {1.0, 2.32, 3.71, 5.18, 6.93};
    for (int k = 0; k < 5; ++k) {
        const double f = hz * RATIOS[k] * rng.Range(0.97, 1.03);
        // Partials near the Nyquist limit would alias, so they are skipped. This happens before
        // the phase is drawn, so a skipped partial also shifts the later random draws.
        if (f > FX_RATE * 0.45) continue;
        // Higher partials die sooner and start quieter: with decay 0.25 and gain 0.5, the fifth
        // gets 0.25 / 3 = 0.083 s and 0.5 / 5 = 0.1.
        const double d = decay / (1.0 + 0.5 * k), g = gain / (1.0 + k), ph = rng.Uniform() * 2 * PI;
        for (size_t i = 0; at + i < b.size(); ++i) {
            const double t = i / FX_RATE;
            const double env = std::exp(-t / d);
            // The envelope falls below 1e-4 (-80 dB) after about 9.2 decay times; the rest would
            // not be heard.
            if (env < 1e-4) break;
            b[at + i] += static_cast<float>(g * env * std::sin(2 * PI * f * t + ph));
        }
    }
}

// A thump whose pitch falls from `fromHz` to `toHz`.
void AddThump(Buffer& b, size_t at, double fromHz, double toHz, double decay, double gain) {
    double phase = 0;
    for (size_t i = 0; at + i < b.size(); ++i) {
        const double t = i / FX_RATE;
        const double env = std::exp(-t / decay);
        if (env < 1e-4) break;
        // The pitch settles faster than the level: going from 95 to 28 Hz with decay 0.7, it is
        // down to about 53 Hz after 0.28 s.
        const double f = toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.4));
        // Phase is accumulated because the frequency changes; sin(2 * PI * f * t) would bend the
        // pitch wrongly.
        phase += 2 * PI * f / FX_RATE;
        b[at + i] += static_cast<float>(gain * env * std::sin(phase));
    }
}

// Crunching: filtered noise chopped into grains, decaying.
void AddCrunch(Buffer& b, size_t at, double hz, double q, double decay, double gain, double grainRate, Rng& rng) {
    Biquad band(Biquad::BandPass, hz, q, FX_RATE);
    double grain = 1.0;
    for (size_t i = 0; at + i < b.size(); ++i) {
        const double t = i / FX_RATE;
        const double env = std::exp(-t / decay);
        if (env < 1e-4) break;
        // A new grain starts at random, on average grainRate times a second. Between starts the
        // level shrinks, halving in about 1155 samples.
        if (rng.Uniform() < grainRate / FX_RATE) grain = rng.Range(0.3, 1.0);
        grain *= 0.9994;
        b[at + i] += static_cast<float>(gain * env * grain * band(static_cast<float>(rng.Signed())));
    }
}

// A short bright ping (glass, small debris).
void AddPing(Buffer& b, size_t at, double hz, double decay, double gain) {
    for (size_t i = 0; at + i < b.size(); ++i) {
        const double t = i / FX_RATE;
        const double env = std::exp(-t / decay);
        if (env < 1e-4) break;
        b[at + i] += static_cast<float>(gain * env * std::sin(2 * PI * hz * t));
    }
}

} // namespace

Buffer CarHit(HitWeight weight, int variant) {
    // Weight and variant together pick the seed, so the variants of one weight differ: weight 2
    // with variant 2 gives 1202.
    Rng rng(1000 + 100 * static_cast<int>(weight) + variant);
    Buffer b;
    if (weight == HitWeight::Light) {
        // A tap: a small bright knock and a short panel ring.
        b.assign(Samples(0.35), 0.0f);
        AddThump(b, 0, 260, 170, 0.03, 0.6);
        AddMetal(b, 0, rng.Range(520, 760), 0.09, 0.5, rng);
        AddCrunch(b, 0, rng.Range(2500, 3800), 1.2, 0.025, 0.5, 200, rng);
        // The peak is set last because removing DC and fading can both change it. The targets rise
        // with weight, -4.5, -3.0 and -1.8, so heavier hits play louder.
        BlockDc(b, FX_RATE);
        FadeTail(b, 0.05, FX_RATE);
        NormalisePeak(b, -4.5);
    } else if (weight == HitWeight::Medium) {
        // A dent: a body thud, bending sheet metal and some crunch.
        b.assign(Samples(0.7), 0.0f);
        AddThump(b, 0, rng.Range(150, 180), rng.Range(80, 95), 0.12, 1.0);
        AddMetal(b, Samples(0.005), rng.Range(260, 380), 0.25, 0.5, rng);
        AddCrunch(b, 0, rng.Range(1000, 1500), 0.9, 0.18, 0.8, 60, rng);
        BlockDc(b, FX_RATE);
        FadeTail(b, 0.1, FX_RATE);
        NormalisePeak(b, -3.0);
    } else {
        // A smash: a deep boom, a long crunch, a ringing frame and glass.
        b.assign(Samples(1.3), 0.0f);
        AddThump(b, 0, rng.Range(110, 130), rng.Range(38, 46), 0.32, 1.3);
        AddCrunch(b, 0, rng.Range(700, 1000), 0.6, 0.42, 1.0, 40, rng);
        AddCrunch(b, Samples(0.02), rng.Range(2200, 3000), 1.0, 0.25, 0.5, 90, rng);
        AddMetal(b, Samples(0.01), rng.Range(150, 230), 0.55, 0.45, rng);
        for (int i = 0; i < 7; ++i) AddPing(b, Samples(rng.Range(0.08, 0.8)), rng.Range(3200, 6500), rng.Range(0.03, 0.08), rng.Range(0.05, 0.14));
        BlockDc(b, FX_RATE);
        FadeTail(b, 0.2, FX_RATE);
        NormalisePeak(b, -1.8);
    }
    return b;
}

Buffer CarExplosion() {
    Rng rng(2001);
    Buffer b(Samples(3.2), 0.0f);
    // The boom: a falling sub tone and a blast of noise whose brightness closes down.
    AddThump(b, 0, 95, 28, 0.7, 1.6);
    {
        Biquad low(Biquad::LowPass, 3000, 0.7, FX_RATE);
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = i / FX_RATE;
            // The cutoff falls from 3050 Hz to about 1280 Hz after 0.25 s. Updating it every 64
            // samples is fine enough for the sweep and saves recomputing the filter each sample.
            if (i % 64 == 0) low.Set(Biquad::LowPass, 250 + 2800 * std::exp(-t / 0.25), 0.7, FX_RATE);
            const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.6);
            b[i] += static_cast<float>(1.1 * env * low(static_cast<float>(rng.Signed())));
        }
    }
    // The debris tail: pieces landing, fewer and quieter as time goes on.
    for (int i = 0; i < 46; ++i) {
        // The power bunches landings early: a draw of 0.5 gives about 1.11 s, not the midpoint
        // 1.55 s. The latest start, 2.85 s, still lies inside the buffer.
        const double t = 0.25 + 2.6 * std::pow(rng.Uniform(), 1.6);
        const double level = 0.5 * std::exp(-(t - 0.25) / 1.3);
        const size_t at = Samples(t);
        AddCrunch(b, at, rng.Range(900, 4000), 1.5, rng.Range(0.01, 0.04), level, 300, rng);
        if (rng.Uniform() < 0.5) AddMetal(b, at, rng.Range(500, 1800), rng.Range(0.04, 0.12), level * 0.5, rng);
    }
    BlockDc(b, FX_RATE);
    FadeTail(b, 0.4, FX_RATE);
    NormalisePeak(b, -1.8);
    return b;
}

Buffer TiresScreech() {
    Rng rng(2101);
    const size_t length = Samples(1.5), overlap = Samples(0.15);
    Buffer r(length + overlap, 0.0f);
    Drift drift(2102, 3.0, FX_RATE), rough(2103, 40.0, FX_RATE);
    Biquad hiss(Biquad::BandPass, 2400, 1.5, FX_RATE);
    double phase = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const double f = 1150.0 * (1.0 + 0.04 * drift());
        phase += 2 * PI * f / FX_RATE;
        const double am = 0.75 + 0.25 * rough();
        r[i] = static_cast<float>(am * (0.6 * std::sin(phase) + 0.25 * std::sin(2 * phase + 0.3) + 0.12 * std::sin(3 * phase + 1.1)) +
                                  0.35 * hiss(static_cast<float>(rng.Signed())));
    }
    Buffer b = JoinLoop(r, length, overlap);
    // A loop gets no tail fade, which would leave a dip at each repeat. One constant is subtracted
    // from the whole buffer, so the join is not disturbed.
    RemoveMean(b);
    NormaliseRms(b, -16.0, -1.5);
    return b;
}

Buffer NitroEffect() {
    Rng rng(2201);
    const size_t length = Samples(2.0), overlap = Samples(0.25);
    Buffer r(length + overlap, 0.0f);
    Biquad roar(Biquad::LowPass, 1100, 0.8, FX_RATE), rumble(Biquad::BandPass, 140, 1.2, FX_RATE),
        hiss(Biquad::HighPass, 4500, 0.7, FX_RATE);
    Drift flicker(2202, 18.0, FX_RATE);
    for (size_t i = 0; i < r.size(); ++i) {
        const float n = static_cast<float>(rng.Signed());
        const double am = 0.8 + 0.2 * flicker();
        r[i] = static_cast<float>(am * (0.9 * roar(n) + 1.4 * rumble(n) + 0.12 * hiss(n)));
    }
    Buffer b = JoinLoop(r, length, overlap);
    RemoveMean(b);
    NormaliseRms(b, -15.0, -1.5);
    return b;
}

Buffer NitroActivated() {
    Rng rng(2301);
    Buffer b(Samples(0.9), 0.0f);
    AddThump(b, 0, 120, 60, 0.12, 0.8);
    Biquad band(Biquad::BandPass, 300, 1.0, FX_RATE);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / FX_RATE;
        if (i % 64 == 0) band.Set(Biquad::BandPass, 300 + 2700 * std::min(1.0, t / 0.5), 1.0, FX_RATE);
        // Rises for 0.12 s, holds until 0.3 s, then decays. The max keeps the exponent at zero
        // before 0.3 s; without it the early level would exceed 1.
        const double env = std::min(1.0, t / 0.12) * std::exp(-std::max(0.0, t - 0.3) / 0.2);
        b[i] += static_cast<float>(1.4 * env * band(static_cast<float>(rng.Signed())));
    }
    BlockDc(b, FX_RATE);
    FadeTail(b, 0.1, FX_RATE);
    NormalisePeak(b, -3.0);
    return b;
}

Buffer ButtonClick() {
    Buffer b(Samples(0.07), 0.0f);
    AddPing(b, 0, 1900, 0.012, 0.7);
    // The lower ping starts quieter but lasts longer, and by 20 ms it is the louder of the two
    // (0.15 against 0.13).
    AddPing(b, 0, 950, 0.02, 0.4);
    BlockDc(b, FX_RATE);
    FadeTail(b, 0.02, FX_RATE);
    NormalisePeak(b, -6.0);
    return b;
}

} // namespace Synth
