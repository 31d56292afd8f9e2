#pragma once
// A red glow along the screen's edges when the player is hit, strongest on the
// side the hit came from, fading in a moment. Four images, one for each edge,
// whose alpha this sets; it draws nothing itself and touches nothing in the
// world.
#include <boost/describe.hpp>
#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Image.h"

class HurtOverlay : public tvx::Component {
  public:
    tvx::Ref<tvx::Image> left, right, top, bottom;
    float seconds = 0.45f;  // how long a pulse takes to fade
    float maxAlpha = 0.85f; // an edge's alpha at a full pulse from its side

    // A hit from `from` (a direction in the world, which the view shares; none:
    // all round) as strong as `strength` (0..1).
    void Pulse(glm::vec2 from, float strength);
    // The edge's alpha now, in the order left, right, top, bottom.
    float alpha(int edge) const;

    void onStart() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(HurtOverlay, (tvx::Component), (left, right, top, bottom, seconds, maxAlpha), (), ())

  private:
    void show();
    float peak_[4] = {0, 0, 0, 0}; // each edge's alpha at the pulse
    float left_ = 0;               // seconds of the pulse to go
};
