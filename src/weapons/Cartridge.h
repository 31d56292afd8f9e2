#pragma once
// An ammunition pickup (an enemy's drop): on creation it picks one of the
// player's active weapons at random and the amount for it; the player walking
// over it sends that weapon's button the message `addAmmo`. It removes itself
// when collected or after its time.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"

class Cartridge : public tvx::Component {
  public:
    static constexpr const char* kNoPanel = "There is no Active 'ActiveWeapons' panel in the Scene.";
    static constexpr const char* kOutOfRange =
        "Could not add Ammo. You should have more than one weapon on weapon panel. Argument is out of Range.";

    float destroyTime = 0;
    bool enableFlash = true;
    int32_t framesToFlash = 3;
    std::vector<int> ammoToAdd; // by the panel's Weapons order
    std::string playerTag = "Player";
    tvx::EventList onAddAmmo;
    int32_t ammo = 0;
    tvx::Ref<tvx::SpriteRenderer> spriteRend;
    int32_t i = 0;                // the chosen entry of the panel's activeWeapons
    tvx::Ref<tvx::Object> chosen; // that weapon's button, when the choice is in range

    void onCreate() override;
    void onStart() override;
    void onTrigger(tvx::Collider& other) override;

    BOOST_DESCRIBE_CLASS(Cartridge, (tvx::Component),
                         (destroyTime, enableFlash, framesToFlash, ammoToAdd, playerTag, onAddAmmo, ammo,
                          spriteRend, i, chosen),
                         (), ())

  private:
    tvx::Routine flash();
    bool collected_ = false;
};
