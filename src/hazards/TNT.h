#pragma once
// A breakable prop: each contact from an object with one of `Tags` costs a hit
// point and flashes the sprite; the hit that takes the last point leaves
// `AnimationPrefab` in the prop's place and removes the prop. It harms nothing
// around it. Its contacts are one dealer of the one way to be hurt
// (core/DamageReceiver.h); any other dealer whose rules let it touch the prop
// costs what it deals.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "core/DamageReceiver.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"

class TNT : public tvx::Component, public Tolvex::DamageReceiver {
  public:
    // What one counted contact costs, whatever touched it.
    static constexpr double kContactDamage = 1;

    tvx::Ref<tvx::Object> AnimationPrefab;      // left where the prop breaks; optional
    std::vector<std::string> Tags = {"Bullet"}; // whose contacts cost a hit point
    float health = 0;                           // breaks at 0 or less
    int framesToFlash = 0;                      // frames the flash sprite stays
    std::string flashSprite;                    // no flash when empty
    tvx::EventList onCollision;                 // every counted contact
    tvx::EventList onDestroy;                   // once, as the prop breaks

    tvx::Ref<tvx::SpriteRenderer> spriteRend;
    std::string defaultSprite;

    // Each counted contact is one of these with 1; every hit flashes the
    // sprite and may break the prop.
    void takeDamage(double amount, const Tolvex::DamageSource& source) override;

    void onStart() override;
    void onContact(const tvx::Collision& collision) override;

    BOOST_DESCRIBE_CLASS(TNT, (tvx::Component),
                         (AnimationPrefab, Tags, health, framesToFlash, flashSprite, onCollision, onDestroy),
                         (), ())

  private:
    bool counts(const std::string& tag) const;
    tvx::Routine FlashImpactFlash();
};
