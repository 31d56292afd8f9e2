#pragma once
// A living light (a mushroom lamp, a crystal): while `startFlicker` is set its
// intensity and range wander between their bounds on smooth noise, each light
// on a noise row of its own. Blink(delay), called from scene data, lights it
// for a moment: on, then off `delay` seconds later.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/PointLight.h"
#include "platform/Routine.h"

class LightFlicker : public tvx::Component {
  public:
    static constexpr float kNoiseRows = 65535.0f;

    float minIntensity = 0.25f;
    float maxIntensity = 0.5f;
    float minRange = 0.25f; // world units
    float maxRange = 0.5f;
    tvx::Ref<tvx::PointLight> point;
    bool startFlicker = false;

    float random = 0; // the noise row, drawn at the first frame

    void onStart() override;
    void onUpdate() override;
    void Blink(float delay);

    BOOST_DESCRIBE_CLASS(LightFlicker, (tvx::Component),
                         (minIntensity, maxIntensity, minRange, maxRange, point, startFlicker, Blink), (), ())

  private:
    tvx::Routine blinkFor(float delay);
};
