#include "audio/MusicLoops.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "audio/Synth.h"

namespace Tolvex::sounds {

using namespace synth;
using Kind = Filter::Kind;

namespace {

// A stereo loop being written. Notes that run past the end carry on at the
// start, so the loop has no seam.
class Loop {
  public:
    // right_ takes its size from left_, and left_ its length from beat_, so this relies on the
    // members' declaration order. At 120 beats a minute a beat is 0.5 s and 8 bars are 16 s.
    Loop(float bpm, int bars)
        : beat_(60.0f / bpm), left_(samplesFor(beat_ * 4.0f * float(bars))), right_(left_.size()) {}

    float beat() const { return beat_; }
    float seconds() const { return float(left_.size()) / kRate; }

    // Adds `seconds` of a voice starting at `at` (seconds), panned -1 to 1.
    void add(float at, float seconds, float gain, float pan, const std::function<float(float)>& voice) {
        // The voice is called once per sample in rising time, as its oscillators and filters step
        // along with the calls. The modulo below needs a loop that is not empty.
        const size_t start = samplesFor(at), n = samplesFor(seconds), size = left_.size();
        // A centred note plays at full gain on both sides, and panning only turns the far side
        // down: at pan 0.5 the left gets half the gain and the right all of it.
        const float l = gain * std::min(1.0f, 1.0f - pan), r = gain * std::min(1.0f, 1.0f + pan);
        for (size_t i = 0; i < n; ++i) {
            const float s = voice(float(i) / kRate);
            left_[(start + i) % size] += s * l;
            right_[(start + i) % size] += s * r;
        }
    }

    // A ping-pong echo over the whole loop, wrapping as the notes do.
    void echo(float delaySeconds, float feedback, float mix) {
        const size_t d = samplesFor(delaySeconds), size = left_.size();
        std::vector<float> el(size), er(size);
        // The first pass finds no echo yet behind the loop's start. The later ones read the tail
        // left at its end, so the echo settles across the seam. The notes themselves stay
        // untouched until the passes are done, so repeating them does not pile up level.
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < size; ++i) {
                // Adding size first keeps the unsigned sum from going below zero: with size 10, d
                // 3 and i 1 this reads sample 8.
                const size_t j = (i + size - d % size) % size;
                // Each side is fed from the other, so a repeat swaps ears every delay. Feedback
                // has to stay below 1 for the repeats to die away.
                el[i] = mix * right_[j] + feedback * er[j];
                er[i] = mix * left_[j] + feedback * el[j];
            }
        for (size_t i = 0; i < size; ++i)
            left_[i] += el[i], right_[i] += er[i];
    }

    tvx::SoundBuffer finish(float peak) {
        float most = 0;
        for (size_t i = 0; i < left_.size(); ++i)
            most = std::max({most, std::abs(left_[i]), std::abs(right_[i])});
        // One factor for both sides keeps the panning. A loudest sample of 1.6 with peak 0.8 gives
        // 0.5, and a silent loop stays silent instead of dividing by zero.
        const float k = most > 1e-6f ? peak / most : 0.0f;
        tvx::SoundBuffer out{std::vector<float>(left_.size() * 2), 2};
        for (size_t i = 0; i < left_.size(); ++i) {
            out.samples[i * 2] = left_[i] * k;
            out.samples[i * 2 + 1] = right_[i] * k;
        }
        return out;
    }

  private:
    // Keep this order: the constructor computes each member from the one before.
    float beat_;
    std::vector<float> left_, right_;
};

// The instruments: each returns a voice, a function of the time into its note.
// A phone's speaker gives back little below 300 Hz, so the low voices carry
// their pitch in their overtones too (the ear hears the fundamental they
// imply): the bass has a bright octave over it and a filter that stays open
// above the speaker's floor, the kick a beater's click; the sub under them is
// for headphones. The levels' bass lines are written an octave up, so the sub
// (an octave under the note) sits where the bass itself did.
std::function<float(float)> bass(int midi, float length, float bright) {
    auto o = std::make_shared<Oscillator>();
    auto octave = std::make_shared<Oscillator>();
    auto sub = std::make_shared<Oscillator>();
    auto lp = std::make_shared<Filter>(Kind::LowPass, 1.3f);
    const float hz = noteHz(midi);
    return [=](float t) {
        const float env = envelope(t, 0.005f, length * 0.6f) * std::clamp((length - t) / 0.03f, 0.0f, 1.0f);
        const float cut = 700.0f + bright * 2200.0f * envelope(t, 0.002f, 0.08f);
        return lp->process(0.6f * o->saw(hz) + 0.45f * octave->saw(hz * 2.0f) + 0.4f * sub->sine(hz * 0.5f),
                           cut) *
               env;
    };
}

std::function<float(float)> pad(int midi, float length, float cutoff) {
    auto a = std::make_shared<Oscillator>(), b = std::make_shared<Oscillator>(),
         c = std::make_shared<Oscillator>(), d = std::make_shared<Oscillator>();
    auto lp = std::make_shared<Filter>(Kind::LowPass, 0.8f);
    const float hz = noteHz(midi);
    return [=](float t) {
        const float env = std::clamp(t / 0.5f, 0.0f, 1.0f) * std::clamp((length - t) / 0.6f, 0.0f, 1.0f);
        // Two detuned saws, and an octave over them (a sine and a soft saw) that
        // carries the chord on a small speaker.
        const float s = a->saw(hz * 0.997f) + b->saw(hz * 1.003f) + 0.6f * c->sine(hz * 2.0f) +
                        0.5f * d->saw(hz * 2.004f);
        return lp->process(s, cutoff * (1.0f + 0.15f * std::sin(2 * kPi * 0.3f * t))) * env * 0.3f;
    };
}

std::function<float(float)> pluck(int midi, float tau) {
    auto a = std::make_shared<Oscillator>(), b = std::make_shared<Oscillator>();
    const float hz = noteHz(midi);
    // No length and no closing fade: the note stops when add() does, so give it enough seconds for
    // tau to die down.
    return [=](float t) {
        return (0.7f * a->triangle(hz) + 0.3f * b->sine(hz * 2.0f)) * envelope(t, 0.002f, tau);
    };
}

std::function<float(float)> kick() {
    auto o = std::make_shared<Oscillator>(), knock = std::make_shared<Oscillator>();
    auto n = std::make_shared<Noise>(977);
    auto beater = std::make_shared<Filter>(Kind::BandPass, 1.2f);
    return [=](float t) {
        return 0.6f * o->sine(glide(t, 130.0f, 42.0f, 0.07f)) * envelope(t, 0.001f, 0.1f) +
               0.6f * knock->sine(glide(t, 420.0f, 220.0f, 0.03f)) * envelope(t, 0.001f, 0.025f) +
               1.5f * beater->process(n->next(), 2800.0f) * envelope(t, 0.0005f, 0.006f);
    };
}

// The seed fixes the noise, so a loop comes out the same every time. Callers derive it from bar
// and beat so that the hats of a loop differ.
std::function<float(float)> hat(uint32_t seed, float tau) {
    auto n = std::make_shared<Noise>(seed);
    auto hp = std::make_shared<Filter>(Kind::HighPass);
    return [=](float t) { return hp->process(n->next(), 7000.0f) * envelope(t, 0.0005f, tau); };
}

std::function<float(float)> snare(uint32_t seed) {
    auto n = std::make_shared<Noise>(seed);
    auto bp = std::make_shared<Filter>(Kind::BandPass, 0.8f);
    auto o = std::make_shared<Oscillator>();
    return [=](float t) {
        return 1.4f * bp->process(n->next(), 1900.0f) * envelope(t, 0.001f, 0.07f) +
               0.6f * o->sine(glide(t, 220.0f, 170.0f, 0.04f)) * envelope(t, 0.001f, 0.05f);
    };
}

// The makers index arp modulo 4, so it must hold four notes. The pad's panning is spaced for
// three.
struct Chord {
    int root;             // bass note
    std::vector<int> pad; // held notes
    std::vector<int> arp; // the arpeggio's notes, in order
};

} // namespace

tvx::SoundBuffer menuMusic() {
    // Calm: A minor, F, C, G, a slow arpeggio over held chords and a soft pulse.
    Loop loop(84.0f, kMenuMusicBars);
    const float beat = loop.beat();
    const std::vector<Chord> chords = {{45, {57, 60, 64}, {69, 72, 76, 72}},
                                       {41, {57, 60, 65}, {69, 72, 77, 72}},
                                       {48, {55, 60, 64}, {67, 72, 76, 72}},
                                       {43, {55, 59, 62}, {67, 71, 74, 71}}};
    for (int bar = 0; bar < kMenuMusicBars; ++bar) {
        const Chord& c = chords[size_t(bar / 2 % 4)];
        const float at = float(bar) * 4 * beat;
        if (bar % 2 == 0)
            for (size_t k = 0; k < c.pad.size(); ++k)
                loop.add(at, 8 * beat, 0.5f, -0.4f + 0.4f * float(k), pad(c.pad[k], 8 * beat, 2000.0f));
        loop.add(at, 4 * beat, 0.6f, 0.0f, bass(c.root, 3.8f * beat, 0.2f));
        for (int step = 0; step < 8; ++step)
            loop.add(at + float(step) * beat * 0.5f, beat * 1.5f, 0.36f, step % 2 ? 0.5f : -0.5f,
                     pluck(c.arp[size_t(step % 4)] + (step >= 4 ? 12 : 0), 0.25f));
        loop.add(at, beat, 0.5f, 0.0f, kick());
        loop.add(at + 2 * beat, beat, 0.35f, 0.0f, kick());
    }
    loop.echo(beat * 0.75f, 0.35f, 0.3f);
    return loop.finish(0.8f);
}

tvx::SoundBuffer caveMusic() {
    // Dark and patient: D minor, a drone in the bass, a slow pulse and a sparse,
    // echoing figure, so the cave's fights sit on top of it.
    Loop loop(96.0f, kCaveMusicBars);
    const float beat = loop.beat();
    const std::vector<Chord> chords = {{38, {50, 53, 57}, {62, 65, 69, 65}},
                                       {34, {50, 53, 58}, {62, 65, 70, 65}},
                                       {31, {50, 55, 58}, {62, 67, 70, 67}},
                                       {33, {49, 52, 57}, {61, 64, 69, 64}}};
    for (int bar = 0; bar < kCaveMusicBars; ++bar) {
        const Chord& c = chords[size_t(bar / 2 % 4)];
        const float at = float(bar) * 4 * beat;
        if (bar % 2 == 0)
            for (size_t k = 0; k < c.pad.size(); ++k)
                loop.add(at, 8 * beat, 0.45f, -0.5f + 0.5f * float(k), pad(c.pad[k], 8 * beat, 1500.0f));
        for (int b = 0; b < 4; ++b) {
            loop.add(at + float(b) * beat, beat, 0.4f, 0.0f, bass(c.root + 12, 0.6f * beat, 0.5f));
            loop.add(at + float(b) * beat, beat, b % 2 ? 0.25f : 0.45f, 0.0f, kick());
            loop.add(at + (float(b) + 0.5f) * beat, beat * 0.5f, 0.22f, 0.3f,
                     hat(uint32_t(bar * 8 + b + 1), 0.02f));
        }
        // Three notes a bar, off the beat, left to echo in the dark.
        for (int k = 0; k < 3; ++k)
            loop.add(at + (float(k) * 1.5f + 0.5f) * beat, beat * 2, 0.55f, k % 2 ? 0.6f : -0.6f,
                     pluck(c.arp[size_t((bar + k) % 4)], 0.4f));
    }
    loop.echo(beat * 0.75f, 0.45f, 0.35f);
    return loop.finish(0.8f);
}

tvx::SoundBuffer tunnelsMusic() {
    // Driving: E minor, eighth-note bass, a sixteenth arpeggio, four on the floor.
    Loop loop(120.0f, kTunnelsMusicBars);
    const float beat = loop.beat();
    const std::vector<Chord> chords = {{40, {52, 55, 59}, {64, 67, 71, 76}},
                                       {36, {52, 55, 60}, {64, 67, 72, 76}},
                                       {43, {50, 55, 59}, {62, 67, 71, 74}},
                                       {38, {50, 54, 57}, {62, 66, 69, 74}}};
    for (int bar = 0; bar < kTunnelsMusicBars; ++bar) {
        const Chord& c = chords[size_t(bar % 4)];
        const float at = float(bar) * 4 * beat;
        for (size_t k = 0; k < c.pad.size(); ++k)
            loop.add(at, 4 * beat, 0.3f, -0.5f + 0.5f * float(k), pad(c.pad[k], 4 * beat, 2400.0f));
        for (int e = 0; e < 8; ++e)
            loop.add(at + float(e) * beat * 0.5f, beat * 0.5f, 0.6f, 0.0f,
                     bass(c.root + 12 + (e % 4 == 3 ? 12 : 0), 0.45f * beat, 0.6f));
        for (int s = 0; s < 16; ++s)
            loop.add(at + float(s) * beat * 0.25f, beat, 0.16f, s % 2 ? 0.5f : -0.5f,
                     pluck(c.arp[size_t(s % 4)] + (s >= 8 && bar % 2 ? 12 : 0), 0.09f));
        for (int b = 0; b < 4; ++b) {
            loop.add(at + float(b) * beat, beat, 0.65f, 0.0f, kick());
            if (b % 2) loop.add(at + float(b) * beat, beat, 0.35f, 0.1f, snare(uint32_t(bar * 4 + b + 7)));
            loop.add(at + (float(b) + 0.5f) * beat, beat * 0.5f, 0.14f, -0.3f,
                     hat(uint32_t(bar * 16 + b + 3), 0.03f));
        }
    }
    loop.echo(beat * 0.75f, 0.3f, 0.2f);
    return loop.finish(0.8f);
}

// Must match Loop's own sum. The tempo is written both in GameSounds.cpp and in each maker, so
// change the two together.
float musicSeconds(float bpm, int bars) {
    return 60.0f / bpm * 4.0f * float(bars);
}

} // namespace Tolvex::sounds
