#pragma once
// A floating text (the money a broken crate is worth): a short double bounce,
// then a steady rise for three seconds, its font and colour flashing all the
// while, and gone `destroyTime` seconds after its first frame. Speeds are
// world units per second along the world's up direction.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Routine.h"

class TextFadeInOut : public tvx::Component {
  public:
    // The font size and colour of every flash step; the colour's channels go
    // past 1 and are clamped when drawn (yellow).
    static constexpr int kFlashFontSize = 2;
    static constexpr int kFlashSteps = 4;

    float verticalSpeed = 0;        // the rise, from 0.4 s to 3 s
    float bounceSpeed1 = 0;         // the second bounce, 0.2 s to 0.4 s
    float destroyTime = 0;          // seconds from the first frame
    float FramesToFlash = 0;        // frames per flash step (a fraction waits the next whole frame)
    float BounceSpeed2 = 0;         // the first bounce, up to 0.2 s
    std::vector<std::string> fonts; // four, one per flash step
    float elapsedTime = 0;

    // The speed at `t` seconds: the sum of every phase whose closed range
    // holds t, so at a shared boundary both neighbours count, in order.
    float speedAt(float t) const;

    void onStart() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(TextFadeInOut, (tvx::Component),
                         (verticalSpeed, bounceSpeed1, destroyTime, FramesToFlash, BounceSpeed2, fonts,
                          elapsedTime),
                         (), ())

  private:
    tvx::Routine flash();
    bool removalAsked_ = false;
};
