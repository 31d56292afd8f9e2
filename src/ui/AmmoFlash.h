#pragma once
// Makes a refill seen: when its panel entry receives ammunition (the pickups'
// message `addAmmo`), the entry's image glows in `flashColor` and fades back
// over `duration` seconds.
#include <boost/describe.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Image.h"

class AmmoFlash : public tvx::Component {
  public:
    glm::vec4 flashColor{0.5f, 1.0f, 0.6f, 1.0f}; // green: the gold rim is the weapon in hand
    float duration = 0.5f;
    tvx::Ref<tvx::Image> image; // on the same object, found on the first frame
    glm::vec4 restColor{1.0f};
    float left = 0; // seconds of glow left

    void onStart() override;
    void onUpdate() override;
    void addAmmo(int amount);

    BOOST_DESCRIBE_CLASS(AmmoFlash, (tvx::Component), (flashColor, duration, addAmmo), (), ())
};
