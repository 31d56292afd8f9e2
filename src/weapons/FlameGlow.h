#pragma once
// The glow of a running flamethrower: a light beside a particle system that
// shines only while the system plays, flickering like a fire that crackles (a
// slow swell from smooth noise with sharp, short flares on top). It follows
// the flames rather than the trigger, so a launcher that has run dry goes dark
// with its flames.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ParticleSystem.h"
#include "platform/PointLight.h"

namespace Tolvex {

class FlameGlow : public tvx::Component {
  public:
    tvx::Ref<tvx::ParticleSystem> flames; // its own object's system when empty
    tvx::Ref<tvx::PointLight> glow;       // its own object's light when empty
    float minIntensity = 0.5f, maxIntensity = 1.0f;
    float minRange = 40.0f, maxRange = 60.0f; // world units
    float crackle = 0.35f;                    // how much a flare adds to the intensity, at most
    float speed = 9.0f;                       // noise cycles a second

    void onStart() override;
    void onUpdate() override;

    // The flicker at game time t, in [0, 1]; a pure function of t, so a
    // replay flickers alike.
    float flicker(double t) const;

    BOOST_DESCRIBE_CLASS(FlameGlow, (tvx::Component),
                         (flames, glow, minIntensity, maxIntensity, minRange, maxRange, crackle, speed), (),
                         ())
};

} // namespace Tolvex
