// Music: a small sequencer over a circular buffer. A note that rings past the end of a track
// wraps round to its beginning, so every track loops without a seam.
#include "Sounds.h"

#include <functional>

namespace Synth {

namespace {

// Composes the music by rendering notes to mono buffers and adding them to a Song at times in
// seconds. The instrument functions make single notes, pads or drum hits; the part functions turn
// bars and chords into timed Add calls; the track functions stack the parts into a form. Echo,
// Rotate and Finish work on the whole mix, so they come after the last Add: a later note would
// miss the echo, and after Rotate the bar times no longer match the buffer.
constexpr double R = MUSIC_RATE;

class Song {
public:
    Song(double bpm, int bars) : beat(60.0 / bpm), bars(bars), out(static_cast<size_t>(bars * 4 * (60.0 / bpm) * R)) {}

    // Adds a mono voice at `start` seconds, panned -1 (left) .. 1 (right), wrapping round.
    void Add(double start, const Buffer& voice, double gain, double pan) {
        // Equal-power panning: the squares of the two gains add up to gain squared, so loudness
        // holds as a voice moves across. Pan 0 gives 0.707 of the gain on each side, pan -1 the
        // left side alone.
        const double gl = gain * std::cos((pan + 1) * PI / 4), gr = gain * std::sin((pan + 1) * PI / 4);
        // The start must not be negative, as it is cast to an unsigned index before wrapping.
        const size_t n = out.size(), at = static_cast<size_t>(start * R) % n;
        for (size_t i = 0; i < voice.size(); ++i) {
            const size_t j = (at + i) % n;
            out.l[j] += static_cast<float>(gl * voice[i]);
            out.r[j] += static_cast<float>(gr * voice[i]);
        }
    }
    double Bar(int bar) const { return bar * 4 * beat; }

    // A circular echo, left and right at different delays.
    void Echo(double delayBeats, double feedback, double wet) {
        // At 140 bpm a delay of 0.75 beats is 0.32 s on the left and 0.48 s on the right. Neither
        // may exceed the track length, or the unsigned i + n - dl could underflow.
        const size_t n = out.size(), dl = static_cast<size_t>(delayBeats * beat * R), dr = static_cast<size_t>(delayBeats * 1.5 * beat * R);
        Buffer el(n, 0.0f), er(n, 0.0f);
        // The first pass starts with empty echo lines, so repeats fed back from the track's end
        // are missing at its beginning; the further passes carry them round.
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < n; ++i) {
                el[i] = static_cast<float>(out.l[(i + n - dl) % n] * wet + el[(i + n - dl) % n] * feedback);
                er[i] = static_cast<float>(out.r[(i + n - dr) % n] * wet + er[(i + n - dr) % n] * feedback);
            }
        for (size_t i = 0; i < n; ++i) {
            out.l[i] += el[i];
            out.r[i] += er[i];
        }
    }

    // Starts the file a little before the first downbeat, so the loop point falls between
    // beats rather than on a drum hit.
    void Rotate(double seconds) {
        const size_t k = static_cast<size_t>(seconds * R) % out.size();
        // The last k samples move to the front: with 0.02 s, the first beat lands 20 ms into the
        // file and the end of the track leads into it.
        std::rotate(out.l.begin(), out.l.end() - static_cast<long>(k), out.l.end());
        std::rotate(out.r.begin(), out.r.end() - static_cast<long>(k), out.r.end());
    }

    Stereo Finish(double rmsDb) {
        // Both channels are measured as one signal and share one gain, which keeps the stereo
        // balance. A silent track gets gain 1 instead of a division by zero.
        Buffer both(out.size() * 2);
        for (size_t i = 0; i < out.size(); ++i) {
            both[2 * i] = out.l[i];
            both[2 * i + 1] = out.r[i];
        }
        const double r = Rms(both);
        const double g = r > 0 ? DbToGain(rmsDb) / r : 1.0;
        Scale(out.l, g);
        Scale(out.r, g);
        RemoveMean(out.l);
        RemoveMean(out.r);
        SoftCeiling(out.l, -1.5);
        SoftCeiling(out.r, -1.5);
        return out;
    }

    double beat;
    int bars;
    Stereo out;
};

Buffer Env(size_t n, double attack, double decay, double sustain, double release, double held) {
    Buffer e(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / R;
        double v;
        if (t < attack) v = t / attack;
        else if (t < attack + decay) v = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else v = sustain;
        // Release is multiplied onto whichever stage is running, so a note shorter than its attack
        // still fades, reaching zero at held + release. The buffer should be at least that long,
        // or the note is cut off while sounding.
        if (t > held) v *= std::max(0.0, 1.0 - (t - held) / release);
        e[i] = static_cast<float>(v);
    }
    return e;
}

Buffer Kick() {
    Buffer b(static_cast<size_t>(0.4 * R));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / R;
        // The pitch drops from 155 Hz to about 85 Hz in 30 ms and settles towards 45 Hz, which
        // gives the punch.
        phase += 2 * PI * (45 + 110 * std::exp(-t / 0.03)) / R;
        b[i] = static_cast<float>(std::min(1.0, t / 0.001) * (std::exp(-t / 0.16) * std::sin(phase) + 0.3 * std::exp(-t / 0.004)));
    }
    return b;
}

Buffer Snare(Rng& rng) {
    Buffer b(static_cast<size_t>(0.3 * R));
    Biquad band(Biquad::BandPass, 1900, 0.6, R);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / R;
        b[i] = static_cast<float>(0.9 * std::exp(-t / 0.07) * band(static_cast<float>(rng.Signed())) * 2.0 +
                                  0.5 * std::exp(-t / 0.045) * std::sin(2 * PI * 185 * t));
    }
    return b;
}

Buffer Hat(Rng& rng, double decay) {
    Buffer b(static_cast<size_t>((decay * 6) * R));
    Biquad high(Biquad::HighPass, 7000, 0.7, R);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(std::exp(-(i / R) / decay) * high(static_cast<float>(rng.Signed())));
    return b;
}

Buffer Crash(Rng& rng) {
    Buffer b(static_cast<size_t>(2.0 * R));
    Biquad high(Biquad::HighPass, 4000, 0.6, R);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(std::exp(-(i / R) / 0.5) * high(static_cast<float>(rng.Signed())));
    return b;
}

Buffer Bass(int midi, double seconds) {
    const size_t n = static_cast<size_t>((seconds + 0.05) * R);
    Buffer b(n);
    const Buffer e = Env(n, 0.004, 0.1, 0.7, 0.04, seconds);
    const double f = NoteHz(midi), dt = f / R;
    double phase = 0;
    Biquad low(Biquad::LowPass, 900, 1.2, R);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / R;
        if (i % 32 == 0) low.Set(Biquad::LowPass, 300 + 1500 * std::exp(-t / 0.08), 1.2, R);
        const double s = 0.7 * Saw(phase, dt) + 0.5 * std::sin(2 * PI * phase);
        phase += dt;
        phase -= std::floor(phase);
        b[i] = e[i] * low(static_cast<float>(s));
    }
    return b;
}

Buffer Lead(int midi, double seconds, double width) {
    const size_t n = static_cast<size_t>((seconds + 0.15) * R);
    Buffer b(n);
    const Buffer e = Env(n, 0.01, 0.15, 0.6, 0.15, seconds);
    const double f = NoteHz(midi);
    double phase = 0;
    Biquad low(Biquad::LowPass, 3200, 0.8, R);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / R;
        // Vibrato waits 0.12 s, so the start of a note stays steady. It swings 0.6 %, about a
        // tenth of a semitone, and goes into dt so that the phase stays continuous.
        const double vib = t > 0.12 ? 1.0 + 0.006 * std::sin(2 * PI * 5.5 * t) : 1.0;
        const double dt = f * vib / R;
        const double s = Pulse(phase, dt, width);
        phase += dt;
        phase -= std::floor(phase);
        b[i] = e[i] * low(static_cast<float>(s));
    }
    return b;
}

Buffer Pluck(int midi, double decay) {
    // A decay of 0.09 gives 0.45 s, longer than a sixteenth at these tempos, so arpeggio notes
    // ring over each other.
    const size_t n = static_cast<size_t>(decay * 5 * R);
    Buffer b(n);
    const double f = NoteHz(midi), dt = f / R;
    double phase = 0;
    Biquad low(Biquad::LowPass, 2500, 0.9, R);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / R;
        if (i % 32 == 0) low.Set(Biquad::LowPass, 600 + 3000 * std::exp(-t / 0.05), 0.9, R);
        const double s = Pulse(phase, dt, 0.5) * std::exp(-t / decay);
        phase += dt;
        phase -= std::floor(phase);
        b[i] = low(static_cast<float>(s));
    }
    return b;
}

Buffer Pad(const std::vector<int>& notes, double seconds) {
    const size_t n = static_cast<size_t>((seconds + 0.5) * R);
    Buffer b(n, 0.0f);
    const Buffer e = Env(n, 0.35, 0.2, 0.8, 0.5, seconds);
    for (int note : notes)
        for (double detune : {-0.004, 0.004}) {
            const double f = NoteHz(note) * (1 + detune), dt = f / R;
            // The two detuned saws start at different phases; starting together, their jumps would
            // coincide and add up to one sharper edge.
            double phase = detune > 0 ? 0.37 : 0.0;
            for (size_t i = 0; i < n; ++i) {
                b[i] += static_cast<float>(0.25 * Saw(phase, dt));
                phase += dt;
                phase -= std::floor(phase);
            }
        }
    Biquad low(Biquad::LowPass, 1300, 0.7, R);
    for (size_t i = 0; i < n; ++i) b[i] = e[i] * low(b[i]);
    return b;
}

// One chord lasts one bar, and the parts pick it by bar number modulo the list. The tones must not
// be empty, since their count is used as a divisor.
struct Chord {
    int root;               // bass note (MIDI)
    std::vector<int> tones; // pad and arpeggio notes
};

// A melody over the chords: two-bar phrases of chord tones, repeated with a changed ending.
void Melody(Song& s, int fromBar, int bars, const std::vector<Chord>& chords, Rng& rng, double gain, double width) {
    std::vector<std::pair<double, int>> phrase; // (beat offset, note) over two bars
    double beat = 0;
    while (beat < 8) {
        // Half a beat comes up 60 % of the time, one beat 28 % (0.4 * 0.7) and one and a half 12
        // %. The last may run past beat 8; its note is ended there when played.
        const double len = rng.Uniform() < 0.6 ? 0.5 : (rng.Uniform() < 0.7 ? 1.0 : 1.5);
        // Stores a position in the chord, not a pitch, so the phrase follows the harmony when it
        // is repeated over other chords.
        phrase.push_back({beat, rng.Int(3)});
        beat += len;
    }
    for (int bar = fromBar; bar < fromBar + bars; bar += 2) {
        for (size_t i = 0; i < phrase.size(); ++i) {
            const double at = phrase[i].first;
            const int chordBar = bar + static_cast<int>(at / 4);
            const Chord& c = chords[static_cast<size_t>(chordBar) % chords.size()];
            int index = phrase[i].second;
            // Every second phrase moves its last two notes on to the next chord tone, with 2
            // wrapping to 0.
            if (((bar - fromBar) / 2) % 2 == 1 && i + 2 >= phrase.size()) index = (index + 1) % 3; // answer phrase
            const int note = c.tones[static_cast<size_t>(index) % c.tones.size()] + 12;
            const double next = i + 1 < phrase.size() ? phrase[i + 1].first : 8.0;
            s.Add(s.Bar(bar) + at * s.beat, Lead(note, (next - at) * s.beat * 0.9, width), gain, 0.15);
        }
    }
}

void Drums(Song& s, int fromBar, int bars, Rng& rng, bool halfTime, bool busy) {
    // The kick uses no random values, so one copy serves all calls. Snare and hats are made anew
    // in each call, which also moves rng on for whatever draws from it next.
    static Buffer kick = Kick();
    Buffer snare = Snare(rng), hat = Hat(rng, 0.02), openHat = Hat(rng, 0.08);
    for (int bar = fromBar; bar < fromBar + bars; ++bar) {
        const double t0 = s.Bar(bar);
        for (int b = 0; b < 4; ++b) {
            if (!halfTime || b % 2 == 0) s.Add(t0 + b * s.beat, kick, 0.9, 0.0);
            if ((!halfTime && (b == 1 || b == 3)) || (halfTime && b == 2)) s.Add(t0 + b * s.beat, snare, 0.55, 0.1);
            s.Add(t0 + (b + 0.5) * s.beat, b == 3 && bar % 2 ? openHat : hat, 0.25, -0.3);
            if (busy) s.Add(t0 + b * s.beat, hat, 0.15, -0.3);
        }
        if (busy && bar % 4 == 3) s.Add(t0 + 3.75 * s.beat, kick, 0.6, 0.0);
    }
}

void BassLine(Song& s, int fromBar, int bars, const std::vector<Chord>& chords, bool driving) {
    for (int bar = fromBar; bar < fromBar + bars; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
        if (driving) {
            // Eight eighth notes, each held for 0.42 of its 0.5 beat to leave a gap, the last an
            // octave up to lead into the next bar.
            for (int e = 0; e < 8; ++e) s.Add(s.Bar(bar) + e * 0.5 * s.beat, Bass(c.root + (e == 7 ? 12 : 0), 0.42 * s.beat), 0.5, 0.0);
        } else {
            s.Add(s.Bar(bar), Bass(c.root, 1.8 * s.beat), 0.5, 0.0);
            s.Add(s.Bar(bar) + 2.5 * s.beat, Bass(c.root + 7, 1.2 * s.beat), 0.45, 0.0);
        }
    }
}

void Arpeggio(Song& s, int fromBar, int bars, const std::vector<Chord>& chords, double gain) {
    for (int bar = fromBar; bar < fromBar + bars; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
        for (int k = 0; k < 16; ++k) {
            // The octave flips each time the chord is used up: with three tones, steps 0-2 are
            // low, 3-5 high and 6-8 low again.
            const int note = c.tones[static_cast<size_t>(k) % c.tones.size()] + (k / c.tones.size() % 2 ? 12 : 0);
            s.Add(s.Bar(bar) + k * 0.25 * s.beat, Pluck(note, 0.09), gain, k % 2 ? 0.5 : -0.5);
        }
    }
}

void Pads(Song& s, int fromBar, int bars, const std::vector<Chord>& chords, double gain) {
    for (int bar = fromBar; bar < fromBar + bars; ++bar)
        s.Add(s.Bar(bar), Pad(chords[static_cast<size_t>(bar) % chords.size()].tones, 4 * s.beat * 0.95), gain, -0.1);
}

} // namespace

Stereo FightTrack(int number) {
    // Track 1: A minor at 140 bpm, Am F C G. Track 2: D minor at 152 bpm, Dm Bb Gm A.
    const bool first = number == 1;
    Song s(first ? 140.0 : 152.0, first ? 56 : 60);
    Rng rng(first ? 3101 : 3201);
    const std::vector<Chord> chords = first ? std::vector<Chord>{{45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}}
                                            : std::vector<Chord>{{38, {62, 65, 69}}, {46, {58, 62, 65}}, {43, {55, 58, 62}}, {45, {57, 61, 64}}};
    const int parts = s.bars / 8; // 8-bar sections
    for (int p = 0; p < parts; ++p) {
        const int at = p * 8;
        // With 7 sections the breakdown is section 3, bars 24 to 31: half-time drums, long bass
        // notes, pads and no melody.
        const bool breakdown = p == parts / 2;
        // The track builds up: drums and bass first, the arpeggio from section 1, then melody and
        // busy drums from section 2, both pausing for the breakdown.
        Drums(s, at, 8, rng, breakdown, p > 1 && !breakdown);
        BassLine(s, at, 8, chords, !breakdown);
        if (p >= 1) Arpeggio(s, at, 8, chords, breakdown ? 0.22 : 0.16);
        if (p >= 2 && !breakdown) Melody(s, at, 8, chords, rng, 0.22, first ? 0.25 : 0.4);
        if (breakdown || p == parts - 2) Pads(s, at, 8, chords, 0.3);
    }
    for (int bar = 0; bar < s.bars; bar += 8) s.Add(s.Bar(bar), Crash(rng), 0.25, 0.3);
    s.Echo(0.75, 0.3, 0.18);
    s.Rotate(0.02);
    return s.Finish(-23.0);
}

Stereo MenuTheme() {
    // C major at 100 bpm, C Am F G, calm: pads, a soft arpeggio, light drums, a slow melody.
    Song s(100.0, 20);
    Rng rng(3301);
    const std::vector<Chord> chords{{36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    Pads(s, 0, 20, chords, 0.35);
    Arpeggio(s, 0, 20, chords, 0.1);
    // Bass and drums enter at bar 4 and the melody at bar 8. Drums and melody stop after bar 15,
    // leaving four quieter bars before the loop restarts.
    BassLine(s, 4, 16, chords, false);
    Drums(s, 4, 12, rng, true, false);
    Melody(s, 8, 8, chords, rng, 0.16, 0.5);
    s.Echo(0.75, 0.35, 0.22);
    s.Rotate(0.02);
    return s.Finish(-24.0);
}

Stereo VictorySting() {
    // A rising C major fanfare ending on a held chord and a cymbal.
    Song s(132.0, 3); // 5.45 s
    Rng rng(3401);
    Buffer kick = Kick();
    const int notes[] = {60, 64, 67, 72, 76};
    // Notes come every half beat; the fifth, on beat 2, is held for 3.2 beats over the chord that
    // starts with it.
    for (int i = 0; i < 5; ++i) s.Add(i * 0.5 * s.beat, Lead(notes[i], i == 4 ? 3.2 * s.beat : 0.45 * s.beat, 0.3), 0.3, 0.1);
    s.Add(2.0 * s.beat, Pad({60, 64, 67, 72}, 4.0 * s.beat), 0.5, 0.0);
    s.Add(2.0 * s.beat, Bass(36, 3.5 * s.beat), 0.6, 0.0);
    for (int i = 0; i < 3; ++i) s.Add(i * 0.5 * s.beat + 0.5 * s.beat, kick, 0.6, 0.0);
    s.Add(2.0 * s.beat, kick, 1.0, 0.0);
    s.Add(2.0 * s.beat, Crash(rng), 0.4, 0.2);
    Stereo out = s.Finish(-20.0);
    // A sting ends; it does not loop: the wrapped tail is faded away instead.
    FadeIn(out.l, 0.005, R);
    FadeIn(out.r, 0.005, R);
    FadeTail(out.l, 1.2, R);
    FadeTail(out.r, 1.2, R);
    RemoveMean(out.l);
    RemoveMean(out.r);
    return out;
}

} // namespace Synth
