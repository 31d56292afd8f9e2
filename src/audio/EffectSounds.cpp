#include "audio/EffectSounds.h"

#include <cmath>

#include "audio/Synth.h"

namespace Tolvex::sounds {

using namespace synth;
using Kind = Filter::Kind;

namespace {

// Fills `seconds` of samples from a function of the time in seconds.
template <class F> std::vector<float> render(float seconds, F&& f) {
    std::vector<float> out(samplesFor(seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = f(float(i) / kRate);
    return out;
}

// A gun: a thump whose pitch falls fast under a noise crack through a falling
// band-pass; the lengths and pitches set its weight.
tvx::SoundBuffer gun(float seconds, uint32_t seed, float thumpFrom, float thumpTo, float crackHz,
                     float crackTau, float thumpTau, float drive) {
    Noise noise(seed);
    Oscillator body;
    Filter crack(Kind::BandPass, 0.9f), tail(Kind::LowPass);
    return finish(render(seconds, [&](float t) {
        const float n = noise.next();
        // The crack leads: the ear hears a shot in its first few milliseconds;
        // the thump under it gives weight but dies before the next shot.
        const float c =
            crack.process(n, glide(t, crackHz, crackHz * 0.3f, 0.08f)) * envelope(t, 0.0008f, crackTau);
        const float r = tail.process(n, 1100.0f) * envelope(t, 0.002f, thumpTau * 1.8f);
        const float b = body.sine(glide(t, thumpFrom, thumpTo, 0.05f)) * envelope(t, 0.001f, thumpTau * 0.6f);
        return saturate(3.2f * c + 0.9f * r + 0.8f * b, drive);
    }));
}

// A soft bell: a few sine partials, the upper ones dying first.
float bell(Oscillator* partials, float hz, float t, float tau) {
    return partials[0].sine(hz) * envelope(t, 0.004f, tau) +
           0.35f * partials[1].sine(hz * 2.0f) * envelope(t, 0.003f, tau * 0.5f) +
           0.12f * partials[2].sine(hz * 3.01f) * envelope(t, 0.002f, tau * 0.3f);
}

// Notes one after another, each a bell of its own.
tvx::SoundBuffer chime(float seconds, const std::vector<int>& notes, float gap, float tau, float peak) {
    std::vector<Oscillator> osc(notes.size() * 3);
    return finish(render(seconds,
                         [&](float t) {
                             float s = 0;
                             for (size_t k = 0; k < notes.size(); ++k) {
                                 const float start = float(k) * gap;
                                 if (t >= start) s += bell(&osc[k * 3], noteHz(notes[k]), t - start, tau);
                             }
                             return s;
                         }),
                  peak);
}

// A click: a short tone and a breath of noise.
tvx::SoundBuffer click(float seconds, float hz, float tau, uint32_t seed) {
    Noise noise(seed);
    Oscillator o;
    Filter hp(Kind::HighPass);
    return finish(render(seconds,
                         [&](float t) {
                             return o.sine(hz) * envelope(t, 0.0005f, tau) +
                                    0.4f * hp.process(noise.next(), 3000.0f) * envelope(t, 0.0f, tau * 0.4f);
                         }),
                  0.8f);
}

} // namespace

tvx::SoundBuffer rifleShot() {
    return gun(kRifleShot, 11, 170.0f, 48.0f, 2600.0f, 0.035f, 0.07f, 1.8f);
}

tvx::SoundBuffer twinGunShot() {
    return gun(kTwinGunShot, 12, 240.0f, 90.0f, 3800.0f, 0.022f, 0.035f, 1.4f);
}

tvx::SoundBuffer machineGunShot() {
    return gun(kMachineGunShot, 13, 200.0f, 65.0f, 3000.0f, 0.018f, 0.04f, 2.0f);
}

tvx::SoundBuffer enemyShot() {
    // A "pew" apart from the player's guns, so incoming fire is told by ear.
    Oscillator o, sub;
    Filter lp(Kind::LowPass, 1.2f);
    return finish(render(kEnemyShot, [&](float t) {
        const float hz = glide(t, 1100.0f, 260.0f, 0.14f);
        const float s = 0.6f * o.square(hz) + 0.4f * sub.sine(hz * 0.5f);
        return lp.process(s, glide(t, 5000.0f, 900.0f, 0.15f)) * envelope(t, 0.002f, 0.05f);
    }));
}

tvx::SoundBuffer hitEnemy() {
    // The confirmation that a shot landed: a bright, hard "tchak" that sits
    // above the guns (their crack falls off past 3 kHz, their thump below
    // 300 Hz), so it is heard through them and through a phone's speaker. A
    // snap of noise, a two-partial metallic ping that rings a moment, and a
    // short knock under them for weight on headphones, driven dense.
    Noise noise(21);
    Oscillator ping, ping2, knock;
    Filter snap(Kind::BandPass, 1.2f), air(Kind::HighPass);
    return finish(render(kHitEnemy, [&](float t) {
        const float n = noise.next();
        const float s =
            2.2f * snap.process(n, glide(t, 4200.0f, 2600.0f, 0.03f)) * envelope(t, 0.0005f, 0.012f) +
            0.5f * air.process(n, 6000.0f) * envelope(t, 0.0f, 0.006f);
        const float p = (ping.sine(glide(t, 1900.0f, 1650.0f, 0.06f)) +
                         0.6f * ping2.sine(glide(t, 2870.0f, 2480.0f, 0.06f))) *
                        envelope(t, 0.001f, 0.06f);
        const float k = knock.sine(glide(t, 520.0f, 300.0f, 0.04f)) * envelope(t, 0.001f, 0.025f);
        return saturate(s + 0.9f * p + 0.7f * k, 3.2f);
    }));
}

tvx::SoundBuffer hitWall() {
    Noise noise(22);
    Oscillator ping;
    Filter bp(Kind::BandPass, 2.5f);
    return finish(render(kHitWall, [&](float t) {
        return 1.6f * bp.process(noise.next(), 2200.0f) * envelope(t, 0.0005f, 0.012f) +
               0.25f * ping.sine(1750.0f) * envelope(t, 0.001f, 0.03f);
    }));
}

tvx::SoundBuffer wallBreak() {
    // Rock giving way: a low knock and a crumble of small grains that thins out.
    Noise noise(23), grains(24);
    Oscillator knock, knock2;
    Filter lp(Kind::LowPass, 0.8f), bp(Kind::BandPass, 1.5f);
    float grain = 0;
    return finish(render(kWallBreak, [&](float t) {
        if (grains.next() > 0.9985f - 0.004f * std::exp(-t / 0.12f)) grain = 1.0f;
        grain *= 0.9975f;
        const float n = noise.next();
        const float crumble = bp.process(n, 900.0f + 600.0f * grain) * grain * 2.0f;
        const float rumble = lp.process(n, glide(t, 1400.0f, 350.0f, 0.3f)) * envelope(t, 0.002f, 0.09f);
        // The knock with its octave, so the rock's give is heard without a sub.
        const float hz = glide(t, 140.0f, 55.0f, 0.1f);
        return crumble + rumble + 0.55f * knock.sine(hz) * envelope(t, 0.001f, 0.06f) +
               0.5f * knock2.sine(hz * 3.0f) * envelope(t, 0.001f, 0.03f);
    }));
}

tvx::SoundBuffer enemyDeath() {
    // A wet pop and a short boom: smaller than the explosives'. The pop has its
    // octave over it and a squelch of mid noise round it, so the burst is
    // heard where a small speaker plays; the sub under it is for headphones.
    Noise noise(31);
    Oscillator pop, pop2, sub;
    Filter lp(Kind::LowPass, 1.0f), squelch(Kind::BandPass, 1.1f);
    return finish(render(kEnemyDeath, [&](float t) {
        const float n = noise.next();
        const float hz = glide(t, 620.0f, 150.0f, 0.12f);
        const float p = (pop.sine(hz) + 0.5f * pop2.sine(hz * 2.0f)) * envelope(t, 0.001f, 0.07f);
        const float b = lp.process(n, glide(t, 3200.0f, 420.0f, 0.35f)) * envelope(t, 0.003f, 0.14f);
        const float w = squelch.process(n, glide(t, 1500.0f, 700.0f, 0.2f)) * envelope(t, 0.002f, 0.09f);
        const float s = sub.sine(glide(t, 90.0f, 45.0f, 0.3f)) * envelope(t, 0.005f, 0.15f);
        return saturate(0.9f * p + 1.2f * b + 2.0f * w + 0.7f * s, 1.8f);
    }));
}

tvx::SoundBuffer explosion() {
    // Deep: a sharp crack, a rumble whose brightness falls for a second, and a
    // sub-bass drop under it all, for headphones. Over them the blast's body
    // for a small speaker: a roar of mid noise that darkens more slowly than
    // the rumble, and debris crackling down for most of a second.
    Noise noise(41), grains(42);
    Oscillator sub;
    Filter lp(Kind::LowPass, 0.9f), lp2(Kind::LowPass, 0.7f), hp(Kind::HighPass), roar(Kind::BandPass, 0.7f),
        debris(Kind::BandPass, 1.4f);
    float grain = 0;
    return finish(render(kExplosion, [&](float t) {
        const float n = noise.next();
        if (grains.next() > 0.9992f - 0.006f * std::exp(-t / 0.25f)) grain = 1.0f;
        grain *= 0.994f;
        const float crack = hp.process(n, 1500.0f) * envelope(t, 0.0005f, 0.03f);
        const float rumble = lp2.process(lp.process(n, glide(t, 1800.0f, 90.0f, 0.9f)), 1200.0f) *
                             envelope(t, 0.004f, 0.35f) * 3.0f;
        const float body =
            roar.process(n, glide(t, 1100.0f, 380.0f, 1.0f)) * envelope(t, 0.004f, 0.4f) * 3.2f;
        const float bits = debris.process(n, 2600.0f) * grain * 1.6f;
        const float low = sub.sine(glide(t, 62.0f, 28.0f, 0.8f)) * envelope(t, 0.006f, 0.4f);
        return saturate(1.6f * crack + rumble + body + bits + 0.8f * low, 2.0f);
    }));
}

tvx::SoundBuffer crateBreak() {
    // Wood: a knock with a hollow ring and splinters crackling after it.
    Noise noise(42), grains(43);
    Oscillator knock, knock2;
    Filter bp(Kind::BandPass, 3.0f), splinter(Kind::BandPass, 1.2f), snap(Kind::BandPass, 1.5f);
    float grain = 0;
    return finish(render(kCrateBreak, [&](float t) {
        if (grains.next() > 0.999f - 0.003f * std::exp(-t / 0.1f)) grain = 1.0f;
        grain *= 0.996f;
        const float n = noise.next();
        const float hollow = bp.process(n, 420.0f) * envelope(t, 0.001f, 0.05f) * 3.0f;
        // The knock's overtones and a snap of the boards give it its wood on a small speaker.
        const float hz = glide(t, 230.0f, 150.0f, 0.05f);
        return hollow + splinter.process(n, 1600.0f) * grain * 1.8f +
               0.5f * knock.sine(hz) * envelope(t, 0.001f, 0.04f) +
               0.5f * knock2.sine(hz * 2.7f) * envelope(t, 0.001f, 0.025f) +
               1.4f * snap.process(n, 2400.0f) * envelope(t, 0.0005f, 0.012f);
    }));
}

namespace {
constexpr float kHurtDrive = 3.0f;
constexpr float kHurtDecay = 0.13f;
} // namespace

tvx::SoundBuffer playerHurt() {
    // A short grunt: a buzzing voice through a vowel-like band, driven hard
    // so it stays full for its length (a dense sound is heard over the guns'
    // peaks) and gains the harmonics a small speaker carries, with a second,
    // brighter band on the attack that says "hit" before the vowel.
    Oscillator voice;
    Filter formant(Kind::BandPass, 2.0f), bright(Kind::BandPass, 2.5f), low(Kind::LowPass);
    return finish(render(kPlayerHurt, [&](float t) {
        const float hz = glide(t, 210.0f, 140.0f, 0.2f) * (1.0f + 0.02f * std::sin(2 * kPi * 30 * t));
        const float v = voice.saw(hz);
        const float body = formant.process(v, 750.0f) * 1.5f + 0.4f * low.process(v, 500.0f);
        const float edge = bright.process(v, 1800.0f) * envelope(t, 0.004f, 0.05f);
        return std::tanh(kHurtDrive * (body + 1.2f * edge) * envelope(t, 0.01f, kHurtDecay));
    }));
}

tvx::SoundBuffer playerDeath() {
    // A falling, wavering tone over a last low thud.
    Oscillator voice, sub;
    Filter lp(Kind::LowPass, 1.0f);
    return finish(render(kPlayerDeath, [&](float t) {
        const float hz = glide(t, 330.0f, 70.0f, 1.1f) * (1.0f + 0.03f * std::sin(2 * kPi * 6 * t));
        // The voice stays bright as it falls, so a small speaker still carries it.
        const float v = lp.process(voice.saw(hz), glide(t, 2600.0f, 900.0f, 1.0f)) * envelope(t, 0.02f, 0.5f);
        const float thud = sub.sine(glide(t, 110.0f, 40.0f, 0.25f)) * envelope(t, 0.003f, 0.2f);
        return 1.2f * v + 0.6f * thud;
    }));
}

tvx::SoundBuffer heartbeat() {
    // Lub-dub: two soft thumps, the second a little higher and quieter. On a
    // phone's small speaker the thump itself is lost, so each beat carries
    // its own knock and a muffled thock of mid noise that say it there; the
    // thump under them is for headphones.
    Noise noise(71);
    Oscillator lub, dub, lubKnock, dubKnock;
    Filter lubThock(Kind::BandPass, 1.6f), dubThock(Kind::BandPass, 1.6f);
    const auto beat = [&noise](Oscillator& body, Oscillator& knock, Filter& thock, float u, float hz,
                               float level) {
        if (u < 0) return 0.0f;
        const float thump = body.sine(glide(u, hz * 1.6f, hz, 0.05f)) * envelope(u, 0.004f, 0.08f);
        const float top = knock.sine(glide(u, 520.0f, 340.0f, 0.05f)) * envelope(u, 0.002f, 0.05f);
        const float mid =
            thock.process(noise.next(), glide(u, 900.0f, 600.0f, 0.05f)) * envelope(u, 0.002f, 0.04f);
        return level * (0.7f * thump + 1.0f * top + 2.5f * mid);
    };
    return finish(render(kHeartbeat, [&](float t) {
        return beat(lub, lubKnock, lubThock, t, 58.0f, 1.0f) +
               beat(dub, dubKnock, dubThock, t - 0.17f, 68.0f, 0.7f);
    }));
}

tvx::SoundBuffer pickupHealth() {
    // Soft and warm: C6 then G6, a slow bell.
    return chime(kPickupHealth, {84, 91}, 0.08f, 0.18f, 0.7f);
}

tvx::SoundBuffer chestOpen() {
    // A lid thrown back: a wooden knock, then a bright rising A major chime.
    Noise noise(61);
    Filter bp(Kind::BandPass, 2.5f);
    Oscillator knock;
    tvx::SoundBuffer notes = chime(kChestOpen, {81, 85, 88, 93}, 0.055f, 0.16f, 0.7f);
    for (size_t i = 0; i < notes.samples.size(); ++i) {
        const float t = float(i) / kRate;
        const float wood = bp.process(noise.next(), 520.0f) * envelope(t, 0.001f, 0.035f) * 2.5f +
                           0.6f * knock.sine(glide(t, 260.0f, 170.0f, 0.04f)) * envelope(t, 0.001f, 0.03f);
        notes.samples[i] = 0.8f * notes.samples[i] + wood;
    }
    return finish(std::move(notes.samples), 0.7f);
}

tvx::SoundBuffer shrineWake() {
    // Glass waking: a high open fifth that swells in, shimmering as its two
    // voices beat a few hertz apart, over a soft airy hiss.
    Oscillator a, b, c, d;
    Noise noise(63);
    Filter air(Kind::BandPass, 1.5f);
    return finish(render(kShrineWake,
                         [&](float t) {
                             const float swell = envelope(t, 0.12f, 0.45f);
                             const float glass = a.sine(noteHz(88)) + b.sine(noteHz(88) + 3.0f) +
                                                 0.6f * (c.sine(noteHz(95)) + d.sine(noteHz(95) - 2.5f));
                             return 0.35f * glass * swell +
                                    0.25f * air.process(noise.next(), 6000.0f) * envelope(t, 0.05f, 0.25f);
                         }),
                  0.6f);
}

tvx::SoundBuffer pickupAmmo() {
    // A metal clack, then two quick notes.
    Noise noise(51);
    Filter bp(Kind::BandPass, 4.0f);
    tvx::SoundBuffer notes = chime(kPickupAmmo, {79, 86}, 0.06f, 0.08f, 0.7f);
    for (size_t i = 0; i < notes.samples.size(); ++i) {
        const float t = float(i) / kRate;
        notes.samples[i] += 0.6f * bp.process(noise.next(), 3200.0f) * envelope(t, 0.0005f, 0.01f);
    }
    return finish(std::move(notes.samples), 0.7f);
}

tvx::SoundBuffer uiClick() {
    return click(kUiClick, 1300.0f, 0.012f, 61);
}

tvx::SoundBuffer uiToggle() {
    // Two ticks a fifth apart.
    Oscillator a, b;
    return finish(render(kUiToggle,
                         [&](float t) {
                             return a.sine(1000.0f) * envelope(t, 0.0005f, 0.01f) +
                                    b.sine(1500.0f) * envelope(t - 0.04f, 0.0005f, 0.012f);
                         }),
                  0.75f);
}

tvx::SoundBuffer weaponSwitch() {
    // A magazine's clack: two clicks, the second heavier.
    Noise noise(62);
    Filter bp(Kind::BandPass, 3.0f), bp2(Kind::BandPass, 2.0f);
    return finish(render(kWeaponSwitch,
                         [&](float t) {
                             const float n = noise.next();
                             return bp.process(n, 2800.0f) * envelope(t, 0.0005f, 0.008f) +
                                    1.4f * bp2.process(n, 1400.0f) * envelope(t - 0.07f, 0.0005f, 0.015f);
                         }),
                  0.8f);
}

tvx::SoundBuffer outOfAmmo() {
    return click(kOutOfAmmo, 2400.0f, 0.006f, 63);
}

tvx::SoundBuffer flyerDive() {
    // A whoosh rising as the flyer comes at the player.
    Noise noise(71);
    Filter bp(Kind::BandPass, 2.0f);
    return finish(render(kFlyerDive,
                         [&](float t) {
                             const float rise = std::sin(kPi * t / kFlyerDive);
                             return bp.process(noise.next(), glide(t, 350.0f, 2200.0f, kFlyerDive)) * rise *
                                    rise;
                         }),
                  0.6f);
}

tvx::SoundBuffer laserShot() {
    // A bright zap: a sine whose pitch wobbles fast and falls.
    Oscillator carrier, wobble;
    return finish(render(kLaserShot,
                         [&](float t) {
                             const float hz =
                                 glide(t, 1900.0f, 700.0f, 0.3f) * (1.0f + 0.15f * wobble.sine(55.0f));
                             return carrier.sine(hz) * envelope(t, 0.002f, 0.12f);
                         }),
                  0.7f);
}

tvx::SoundBuffer lightningZap() {
    // Crackle: noise let through in ragged bursts over a mains-like buzz.
    Noise noise(81), gate(82);
    Oscillator buzz;
    Filter hp(Kind::HighPass), lp(Kind::LowPass);
    float open = 0;
    return finish(render(kLightningZap, [&](float t) {
        if (gate.next() > 0.995f) open = 1.0f;
        open *= 0.993f;
        const float crackle = hp.process(noise.next(), 2000.0f) * open;
        const float hum = lp.process(buzz.square(100.0f), 2400.0f) * 0.3f;
        return (crackle + hum) * envelope(t, 0.003f, 0.2f);
    }));
}

tvx::SoundBuffer grenadeLaunch() {
    // A hollow "thoomp": the low thump of the charge, and over it the tube
    // itself, a hollow note with its overtones that falls as the grenade
    // leaves, a puff of gas through it and the breech's click, so the launch
    // is heard on a phone's speaker too.
    Noise noise(91);
    Oscillator o, tube, tube2, tube3;
    Filter lp(Kind::LowPass), puff(Kind::BandPass, 1.3f), click(Kind::BandPass, 3.0f);
    return finish(render(kGrenadeLaunch, [&](float t) {
        const float n = noise.next();
        const float hz = glide(t, 520.0f, 330.0f, 0.12f);
        const float hollow = (tube.sine(hz) + 0.5f * tube2.sine(hz * 2.0f) + 0.3f * tube3.sine(hz * 3.0f)) *
                             envelope(t, 0.004f, 0.05f);
        return 1.1f * o.sine(glide(t, 150.0f, 60.0f, 0.1f)) * envelope(t, 0.002f, 0.05f) +
               0.5f * lp.process(n, 700.0f) * envelope(t, 0.002f, 0.05f) + 0.9f * hollow +
               1.6f * puff.process(n, glide(t, 1800.0f, 700.0f, 0.1f)) * envelope(t, 0.003f, 0.04f) +
               1.2f * click.process(n, 3500.0f) * envelope(t, 0.0003f, 0.006f);
    }));
}

tvx::SoundBuffer grenadeBounce() {
    Oscillator a, b;
    return finish(render(kGrenadeBounce,
                         [&](float t) {
                             return (a.sine(1250.0f) + 0.6f * b.sine(3140.0f)) * envelope(t, 0.0005f, 0.02f);
                         }),
                  0.5f);
}

tvx::SoundBuffer flamethrower() {
    // A crackling flame: a soft roar of filtered noise with pops through it;
    // it swells in and out, so voices overlapping while the trigger is held
    // blend into one burn.
    Noise noise(101), pops(102);
    Filter roar(Kind::LowPass, 0.6f), roar2(Kind::BandPass, 0.8f), snap(Kind::HighPass);
    float pop = 0;
    return finish(render(kFlamethrower,
                         [&](float t) {
                             if (pops.next() > 0.9975f) pop = 1.0f;
                             pop *= 0.97f;
                             const float n = noise.next();
                             const float swell = std::sin(kPi * t / kFlamethrower);
                             const float body =
                                 roar.process(n, 600.0f) * 1.5f + 0.5f * roar2.process(n, 1400.0f);
                             return (body * swell + 1.2f * snap.process(n, 2500.0f) * pop * swell);
                         }),
                  0.75f);
}

tvx::SoundBuffer lightHum() {
    // The light weapon: a soft, shimmering chord.
    Oscillator a, b, c;
    return finish(render(kLightHum,
                         [&](float t) {
                             const float swell = std::sin(kPi * t / kLightHum);
                             return (a.sine(440.0f) + 0.7f * b.sine(660.5f) + 0.4f * c.sine(881.0f)) * swell *
                                    swell;
                         }),
                  0.5f);
}

tvx::SoundBuffer rocketLaunch() {
    // Ignition thump, then a hiss that rises and trails off.
    Noise noise(111);
    Oscillator o;
    Filter bp(Kind::BandPass, 1.0f), lp(Kind::LowPass);
    return finish(render(kRocketLaunch, [&](float t) {
        const float n = noise.next();
        const float hiss = bp.process(n, glide(t, 500.0f, 3000.0f, 0.5f)) * envelope(t, 0.03f, 0.25f);
        // The ignition's knock is an octave higher than a thump, so it is
        // heard on a small speaker; the hiss carries the rest.
        return 1.6f * hiss + 0.5f * lp.process(n, 600.0f) * envelope(t, 0.003f, 0.1f) +
               0.6f * o.sine(glide(t, 240.0f, 100.0f, 0.1f)) * envelope(t, 0.002f, 0.07f);
    }));
}

tvx::SoundBuffer adOpen() {
    // A bright rising arpeggio, C major.
    return chime(kAdOpen, {72, 76, 79, 84}, 0.07f, 0.12f, 0.6f);
}

tvx::SoundBuffer adClose() {
    return chime(kAdClose, {79, 72}, 0.08f, 0.07f, 0.55f);
}

tvx::SoundBuffer adReward() {
    // Coins: a quick B5-E6 step, then a sparkle.
    Oscillator a, b, sparkle;
    Filter lp(Kind::LowPass);
    return finish(render(kAdReward,
                         [&](float t) {
                             const float hz = t < 0.08f ? noteHz(83) : noteHz(88);
                             const float coin = lp.process(0.5f * a.square(hz) + 0.5f * b.sine(hz), 5000.0f) *
                                                envelope(t, 0.002f, 0.2f);
                             const float glitter =
                                 sparkle.sine(noteHz(100) * (1.0f + 0.01f * std::sin(2 * kPi * 9 * t))) *
                                 envelope(t - 0.2f, 0.02f, 0.15f) * 0.25f;
                             return coin + glitter;
                         }),
                  0.6f);
}

} // namespace Tolvex::sounds
