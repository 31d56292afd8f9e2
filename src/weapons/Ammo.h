#pragma once
// A weapon's ammunition counter, on the text object of its panel button. It
// counts whole shots, shown as a plain number, or with `continuous` a stream's
// fuel (the flamethrower burns it by the second), shown rounded to a whole
// number. Weapons take from it as they fire; pickups add to it through the
// message `addAmmo`. No bounds are kept.
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Maths.h"
#include "platform/Text.h"

class Ammo : public tvx::Component {
  public:
    tvx::Ref<tvx::Text> ammoText;
    // Whole shots stay whole numbers: a float holds every count up to 2^24
    // exactly, far past any weapon's.
    float ammo = 0;
    float startAmmo = 0;
    bool continuous = false; // a stream's fuel rather than whole shots

    void onStart() override;
    void onUpdate() override;

    void MinusAmmo() { ammo -= 1.0f; }
    // Ten units a second while a stream pours.
    void MinusLauncherAmmo();
    void addAmmo(int ammoToAdd) { ammo += float(ammoToAdd); }

    // The count in whole shots, as a shot weapon's mirror and the state dump read it.
    int32_t shots() const;
    // A stream's amount as shown: rounded to a whole number, no decimal point.
    static std::string format(float amount);

    BOOST_DESCRIBE_CLASS(Ammo, (tvx::Component),
                         (ammoText, ammo, startAmmo, continuous, MinusAmmo, MinusLauncherAmmo, addAmmo), (),
                         ())
};

// The counter under the name scene files give a launcher's: the same counter,
// counting a stream's fuel from the start.
class LauncherAmmo : public Ammo {
  public:
    LauncherAmmo() { continuous = true; }

    BOOST_DESCRIBE_CLASS(LauncherAmmo, (Ammo), (), (), ())
};
