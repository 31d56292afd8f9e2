#pragma once
// The launcher's ammunition counter: a continuous amount (the flamethrower
// burns it away while it fires), shown rounded to a whole number.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Text.h"

class LauncherAmmo : public tvx::Component {
  public:
    tvx::Ref<tvx::Text> ammoText;
    float ammo = 0;
    float startAmmo = 0;

    void onStart() override;
    void onUpdate() override;

    void MinusAmmo() { ammo -= 1.0f; }
    // Ten units a second while the launcher fires.
    void MinusLauncherAmmo();
    void addAmmo(int ammoToAdd) { ammo += float(ammoToAdd); }

    // The amount as shown: rounded to a whole number, no decimal point.
    static std::string format(float amount);

    BOOST_DESCRIBE_CLASS(LauncherAmmo, (tvx::Component),
                         (ammoText, ammo, startAmmo, MinusAmmo, MinusLauncherAmmo, addAmmo), (), ())
};
