// The game heard through a phone's speaker, which gives back little below 200
// to 300 Hz: every effect and music loop, as its maker renders it, keeps a
// good share of its energy above 300 Hz, and the enemy-hit confirmation, which
// tells the player a shot landed, and the player's own hurt, which tells them
// they were hit, are heard over the machine gun.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "audio/GameSounds.h"

namespace {

constexpr double kSpeakerHz = 300.0;
// The least share of a sound's energy above kSpeakerHz. A share of 40% keeps
// a sound's body on a phone (the shots' cracks and the chimes sit far above
// it); under it, the sound is mostly a rumble the speaker drops.
constexpr double kLeastShare = 0.40;
// The hit confirmation and the hurt over the machine gun's shot, all at their mix levels.
constexpr double kOverGunDb = 3.0;

// An in-place radix-2 FFT (the size a power of two).
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double turn = -2.0 * 3.14159265358979323846 / double(len);
        const std::complex<double> step(std::cos(turn), std::sin(turn));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The sound as one channel (a phone's speaker is one), left and right averaged.
std::vector<double> mono(const tvx::SoundBuffer& b) {
    const size_t frames = b.samples.size() / size_t(b.channels);
    std::vector<double> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < b.channels; ++c)
            sum += b.samples[i * size_t(b.channels) + size_t(c)];
        out[i] = sum / b.channels;
    }
    return out;
}

// The share of the sound's energy at and above `hz` (the constant part left out).
double shareAbove(const tvx::SoundBuffer& b, double hz) {
    const std::vector<double> s = mono(b);
    size_t n = 1;
    while (n < s.size())
        n <<= 1;
    std::vector<std::complex<double>> a(n);
    std::copy(s.begin(), s.end(), a.begin());
    fft(a);
    double all = 0, above = 0;
    for (size_t k = 1; k <= n / 2; ++k) {
        const double e = std::norm(a[k]);
        all += e;
        if (double(k) * tvx::Audio::kSampleRate / double(n) >= hz) above += e;
    }
    return all > 0 ? above / all : 0;
}

// The sound's level as the mix plays it: its RMS times its table volume, in dB.
double levelDb(const Tolvex::GameSound& s) {
    const tvx::SoundBuffer b = s.make();
    double sum = 0;
    for (float v : b.samples)
        sum += double(v) * v;
    return 20.0 * std::log10(std::sqrt(sum / double(b.samples.size())) * s.options.volume);
}

const Tolvex::GameSound& sound(std::string_view name) {
    for (const Tolvex::GameSound& s : Tolvex::gameSounds())
        if (s.name == name) return s;
    ADD_FAILURE() << "no sound " << name;
    return Tolvex::gameSounds().front();
}

TEST(PhoneSpeaker, EverySoundKeepsItsBodyAboveThreeHundredHertz) {
    for (const Tolvex::GameSound& s : Tolvex::gameSounds()) {
        const double share = shareAbove(s.make(), kSpeakerHz);
        std::printf("%-18s %3.0f%% above %.0f Hz\n", std::string(s.name).c_str(), share * 100, kSpeakerHz);
        EXPECT_GE(share, kLeastShare) << s.name;
    }
    for (const Tolvex::GameMusic& m : Tolvex::gameMusic()) {
        const double share = shareAbove(m.make(), kSpeakerHz);
        std::printf("%-18s %3.0f%% above %.0f Hz\n", std::string(m.name).c_str(), share * 100, kSpeakerHz);
        EXPECT_GE(share, kLeastShare) << m.name;
    }
}

TEST(PhoneSpeaker, TheHitConfirmationAndTheHurtAreHeardOverTheMachineGun) {
    const double gun = levelDb(sound("machine_gun_shot"));
    for (const std::string_view name : {"hit_enemy", "player_hurt"}) {
        const double level = levelDb(sound(name));
        std::printf("%s %.1f dB, machine_gun_shot %.1f dB: %+.1f dB\n", std::string(name).c_str(), level, gun,
                    level - gun);
        EXPECT_GE(level - gun, kOverGunDb) << name;
    }
    // And the hit is bright: most of it sits where the gun's low end cannot mask it.
    EXPECT_GE(shareAbove(sound("hit_enemy").make(), 1000.0), 0.5);
}

// The measure itself: a pure tone lies wholly on its side of the line.
TEST(PhoneSpeaker, TheMeasureSplitsTonesAtTheLine) {
    for (const double hz : {110.0, 1000.0}) {
        tvx::SoundBuffer b;
        for (int i = 0; i < 8192; ++i)
            b.samples.push_back(float(std::sin(2 * 3.14159265358979 * hz * i / tvx::Audio::kSampleRate)));
        EXPECT_NEAR(shareAbove(b, kSpeakerHz), hz > kSpeakerHz ? 1.0 : 0.0, 0.02) << hz;
    }
}

} // namespace
