#pragma once
// The few building blocks the game's sounds are made of: oscillators, noise,
// envelopes, filters and the finishing steps. Everything is mono floats at the
// platform's sample rate and fully deterministic (noise has its own seed, apart
// from the game's random sequence), so a sound is the same on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Audio.h"

namespace Tolvex::synth {

constexpr float kRate = float(tvx::Audio::kSampleRate);
constexpr float kPi = 3.14159265358979f;

size_t samplesFor(float seconds);

class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next(); // white, in [-1, 1]

  private:
    uint32_t state_;
};

// Phase kept in turns, so a swept frequency never jumps.
class Oscillator {
  public:
    float sine(float hz);
    float saw(float hz);    // naive; keep it behind a low-pass
    float square(float hz); // likewise
    float triangle(float hz);

  private:
    float advance(float hz);
    float phase_ = 0;
};

// Robert Bristow-Johnson's cookbook biquads; cutoff may change every sample.
class Filter {
  public:
    enum class Kind { LowPass, HighPass, BandPass };
    explicit Filter(Kind kind, float q = 0.707f) : kind_(kind), q_(q) {}
    float process(float x, float cutoffHz);

  private:
    void tune(float cutoffHz);

    Kind kind_;
    float q_;
    float cutoff_ = -1;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// exp(-t / tau) after a linear attack of `attack` seconds.
float envelope(float t, float attack, float tau);
// From `from` to `to` exponentially over `seconds`, then held.
float glide(float t, float from, float to, float seconds);
float noteHz(int midi);

// Tames peaks softly (tanh) with `drive` > 1 adding grit.
float saturate(float x, float drive);
// Scales the buffer so its largest sample is `peak` (nothing for silence).
void normalize(std::vector<float>& samples, float peak);
// Linear fades at both ends, so no sound starts or stops with a click.
void fadeEdges(std::vector<float>& samples, float inSeconds, float outSeconds);
// The finishing step of every effect: edges faded, peak set.
tvx::SoundBuffer finish(std::vector<float> samples, float peak = 0.89f);

} // namespace Tolvex::synth
