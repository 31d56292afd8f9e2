#pragma once
// Makes an empty weapon read as empty on the panel: while its entry's counter
// (the `Ammo` under "Ammo") shows 0, the entry's "Icon" fades to `dimColor`
// and the count turns `emptyColor`; a refill brings both back. Without it a
// spent weapon looked like a full one until the player pressed fire.
#include <boost/describe.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "weapons/Ammo.h"

class EmptyWeaponLook : public tvx::Component {
  public:
    glm::vec4 dimColor{0.45f, 0.45f, 0.5f, 0.35f}; // multiplies the icon's own colour
    glm::vec4 emptyColor{1.0f, 0.3f, 0.25f, 1.0f}; // the count's colour at 0
    bool empty = false;

    void onStart() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(EmptyWeaponLook, (tvx::Component), (dimColor, emptyColor), (), ())

  private:
    tvx::Ref<Ammo> counter;
    tvx::Ref<tvx::Image> icon;
    tvx::Ref<tvx::Text> count;
    glm::vec4 iconColor{1.0f}, countColor{1.0f};
    void show(bool isEmpty);
};
