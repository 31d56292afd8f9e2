/*
 * Generates and shapes sound one sample at a time, then finishes whole buffers. Oscillators, noise
 * and filters carry state from call to call, so each voice needs its own instance, called once per
 * sample in order. The envelope, glide and saturation functions are stateless and depend only on
 * their arguments.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace Tolvex::synth {

size_t samplesFor(float seconds) {
    return size_t(std::lround(std::max(seconds, 0.0f) * kRate));
}

// A zero state would stay zero forever, hence the constructor's replacement of seed 0.
float Noise::next() {
    // xorshift32: cheap, and good enough for the ear.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483647.5f - 1.0f;
}

// Returns the phase before the step, so a new oscillator starts at 0; floor wraps the rest into
// one turn, 0.9 + 0.2 becoming 0.1.
float Oscillator::advance(float hz) {
    const float p = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
}

float Oscillator::sine(float hz) {
    return std::sin(2.0f * kPi * advance(hz));
}

float Oscillator::saw(float hz) {
    return 2.0f * advance(hz) - 1.0f;
}

float Oscillator::square(float hz) {
    return advance(hz) < 0.5f ? 1.0f : -1.0f;
}

float Oscillator::triangle(float hz) {
    const float p = advance(hz);
    return 4.0f * std::abs(p - 0.5f) - 1.0f;
}

// Recomputes the coefficients only; the sample history stays, so a sweep carries on through the
// change.
void Filter::tune(float cutoffHz) {
    cutoff_ = cutoffHz;
    const float w = 2.0f * kPi * cutoffHz / kRate;
    const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q_);
    float b0, b1, b2;
    switch (kind_) {
    case Kind::LowPass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        break;
    case Kind::HighPass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        break;
    default:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    const float a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
}

float Filter::process(float x, float cutoffHz) {
    // Staying below half the sample rate keeps the filter stable. The initial cutoff_ of -1 makes
    // the first call always tune.
    const float f = std::clamp(cutoffHz, 10.0f, kRate * 0.45f);
    // A change under a fifth of a percent is not heard; skipping it saves the
    // trigonometry on nearly every sample of a slow sweep.
    if (std::abs(f - cutoff_) > cutoff_ * 0.002f) tune(f);
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    return y;
}

float envelope(float t, float attack, float tau) {
    if (t < 0) return 0;
    // With a zero attack this branch is never taken, so nothing divides by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float glide(float t, float from, float to, float seconds) {
    if (t >= seconds) return to;
    // Equal times give equal ratios: 400 to 100 passes 200 halfway. Both ends must be nonzero and
    // of one sign.
    return from * std::pow(to / from, std::max(t, 0.0f) / seconds);
}

float noteHz(int midi) {
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

float saturate(float x, float drive) {
    // The division maps an input of 1 back to 1 at any nonzero drive.
    return std::tanh(x * drive) / std::tanh(drive);
}

void normalize(std::vector<float>& samples, float peak) {
    float most = 0;
    for (float s : samples)
        most = std::max(most, std::abs(s));
    if (most < 1e-6f) return;
    const float k = peak / most;
    for (float& s : samples)
        s *= k;
}

void fadeEdges(std::vector<float>& samples, float inSeconds, float outSeconds) {
    const size_t n = samples.size();
    const size_t in = std::min(n, samplesFor(inSeconds)), out = std::min(n, samplesFor(outSeconds));
    // The outermost sample at each end becomes exactly zero; in a short buffer the fades overlap
    // and multiply.
    for (size_t i = 0; i < in; ++i)
        samples[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= float(i) / float(out);
}

tvx::SoundBuffer finish(std::vector<float> samples, float peak) {
    // Fading comes first, since it could lower a peak already set.
    fadeEdges(samples, 0.001f, 0.01f);
    normalize(samples, peak);
    return {std::move(samples), 1};
}

} // namespace Tolvex::synth
