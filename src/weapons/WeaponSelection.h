#pragma once
// Which of the player's weapons is in hand. Its object's direct children are
// the weapons (collected and hidden on the first frame); the weapon panel's
// entries call Select with a child's index. A bullet no gun fired is priced
// by the gun at that index (weapons/GunDamage.h).
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"

class WeaponSelection : public tvx::Component {
  public:
    std::vector<tvx::Ref<tvx::Object>> models; // the weapons, in child order
    int selectionIndex = 0;                    // index in models of the weapon in hand
    tvx::EventList onSelectWeapon;             // after each switch

    void onStart() override { collectModels(); }

    // Collects the children into models and hides each, once. The weapon panel
    // may need them before this object's own first frame (the player is woken
    // by the level build, after the HUD), so it calls this itself.
    void collectModels();
    bool collected() const { return collected_; }

    // Switches to models[index]; the index in hand, a negative one or one past
    // the models is ignored.
    void Select(int index);

    // The model whose object is active (the weapon shown), or null.
    tvx::Object* shownModel() const;

    BOOST_DESCRIBE_CLASS(WeaponSelection, (tvx::Component), (models, selectionIndex, onSelectWeapon, Select),
                         (), ())

  private:
    bool collected_ = false;
};
