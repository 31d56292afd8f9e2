#pragma once
// A weapon's ammunition counter, on the text object of its panel button: whole
// shots, shown as a plain number. Weapons take one per shot; pickups add to it
// through the message `addAmmo`. No bounds are kept.
#include <cstdint>
#include <string_view>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Maths.h"
#include "platform/Text.h"

class Ammo : public tvx::Component {
  public:
    tvx::Ref<tvx::Text> ammoText;
    int32_t ammo = 0;
    int32_t startAmmo = 0;

    void onStart() override;
    void onUpdate() override;

    void MinusAmmo() { ammo = tvx::maths::addSaturated(ammo, -1); }
    void addAmmo(int ammoToAdd) { ammo = tvx::maths::addSaturated(ammo, ammoToAdd); }

    BOOST_DESCRIBE_CLASS(Ammo, (tvx::Component), (ammoText, ammo, startAmmo, MinusAmmo, addAmmo), (), ())
};
