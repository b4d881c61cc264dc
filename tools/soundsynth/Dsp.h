#pragma once
// Building blocks of the sound synthesiser: a seeded random generator, filters, envelopes,
// band-limited oscillators and the finishing steps every clip goes through (DC removal,
// level, soft ceiling, seamless loop joins). Everything is deterministic: the same seed
// gives the same samples on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Synth {

constexpr double PI = 3.14159265358979323846;
using Buffer = std::vector<float>;

struct Stereo {
    Buffer l, r;
    explicit Stereo(size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
    size_t size() const { return l.size(); }
};

// xorshift64*: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : _s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {
        if (_s == 0) _s = 1;
    }
    uint64_t Next() {
        _s ^= _s >> 12;
        _s ^= _s << 25;
        _s ^= _s >> 27;
        return _s * 2685821657736338717ull;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double Signed() { return Uniform() * 2.0 - 1.0; }                                          // [-1, 1)
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    int Int(int n) { return static_cast<int>(Uniform() * n); }

private:
    uint64_t _s;
};

// RBJ biquad.
class Biquad {
public:
    enum Kind { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Kind kind, double hz, double q, double rate) { Set(kind, hz, q, rate); }
    void Set(Kind kind, double hz, double q, double rate) {
        hz = std::clamp(hz, 10.0, rate * 0.45);
        const double w = 2.0 * PI * hz / rate, c = std::cos(w), s = std::sin(w), alpha = s / (2.0 * q);
        double b0, b1, b2;
        if (kind == LowPass) {
            b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2;
        } else if (kind == HighPass) {
            b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2;
        } else {
            b0 = alpha; b1 = 0; b2 = -alpha;
        }
        const double a0 = 1 + alpha;
        _b0 = b0 / a0; _b1 = b1 / a0; _b2 = b2 / a0; _a1 = -2 * c / a0; _a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1; _x1 = x; _y2 = _y1; _y1 = y;
        return static_cast<float>(y);
    }

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0, _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// One-pole low-pass smoother.
class OnePole {
public:
    void SetHz(double hz, double rate) { _a = 1.0 - std::exp(-2.0 * PI * hz / rate); }
    float operator()(float x) {
        _z += _a * (x - _z);
        return static_cast<float>(_z);
    }

private:
    double _a = 1.0, _z = 0.0;
};

// A slowly wandering value in [-1, 1]: smoothed noise (for pitch drift and flutter).
class Drift {
public:
    Drift(uint64_t seed, double hz, double rate) : _rng(seed) { _f.SetHz(hz, rate); }
    float operator()() { return std::clamp(_f(static_cast<float>(_rng.Signed() * 8.0)), -1.0f, 1.0f); }

private:
    Rng _rng;
    OnePole _f;
};

inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Band-limited saw and pulse from a phase in [0, 1) and a phase step.
inline double Saw(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }
inline double Pulse(double phase, double dt, double width) {
    double p2 = phase + (1.0 - width);
    p2 -= std::floor(p2);
    return (phase < width ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(p2, dt);
}

inline double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

inline double Peak(const Buffer& b) {
    double p = 0;
    for (float s : b) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}
inline double Rms(const Buffer& b) {
    double sum = 0;
    for (float s : b) sum += static_cast<double>(s) * s;
    return b.empty() ? 0.0 : std::sqrt(sum / b.size());
}
inline void Scale(Buffer& b, double g) {
    for (float& s : b) s = static_cast<float>(s * g);
}
inline void RemoveMean(Buffer& b) {
    double sum = 0;
    for (float s : b) sum += s;
    const double mean = b.empty() ? 0.0 : sum / b.size();
    for (float& s : b) s = static_cast<float>(s - mean);
}
// A 20 Hz DC blocker for one-shot sounds.
inline void BlockDc(Buffer& b, double rate) {
    const double r = 1.0 - 2.0 * PI * 20.0 / rate;
    double x1 = 0, y1 = 0;
    for (float& s : b) {
        const double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
    }
}
// Soft ceiling: below about half the ceiling nothing changes, above it peaks bend under it.
inline void SoftCeiling(Buffer& b, double ceilingDb) {
    const double c = DbToGain(ceilingDb);
    for (float& s : b) s = static_cast<float>(c * std::tanh(s / c));
}
// Scales a one-shot to a peak level.
inline void NormalisePeak(Buffer& b, double peakDb) {
    const double p = Peak(b);
    if (p > 0) Scale(b, DbToGain(peakDb) / p);
}
// Scales to an RMS level, then keeps peaks under the ceiling.
inline void NormaliseRms(Buffer& b, double rmsDb, double ceilingDb) {
    const double r = Rms(b);
    if (r > 0) Scale(b, DbToGain(rmsDb) / r);
    SoftCeiling(b, ceilingDb);
}
// Fades out the last `seconds` (one-shots end at silence, never mid-wave).
inline void FadeTail(Buffer& b, double seconds, double rate) {
    const size_t n = std::min(b.size(), static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / n);
}
inline void FadeIn(Buffer& b, double seconds, double rate) {
    const size_t n = std::min(b.size(), static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(static_cast<double>(i) / n);
}
// Makes a seamless loop of `length` samples from a rendering that runs `overlap` samples
// longer: the extra end is cross-faded (equal power) into the start, so the last sample of
// the loop runs on into the first one as it did in the rendering.
inline Buffer JoinLoop(const Buffer& rendered, size_t length, size_t overlap) {
    Buffer out(rendered.begin(), rendered.begin() + static_cast<long>(length));
    for (size_t i = 0; i < overlap && length + i < rendered.size(); ++i) {
        const double t = static_cast<double>(i) / overlap;
        out[i] = static_cast<float>(rendered[i] * std::sin(0.5 * PI * t) + rendered[length + i] * std::cos(0.5 * PI * t));
    }
    return out;
}

} // namespace Synth
