#pragma once
// An enemy's hit points. Damage comes from the player's bullets by contact
// (as much as the bullet carries: its gun's damage when it was fired), from
// missiles by contact, and from everything else through takeDamage, the one
// way to be hurt (core/DamageReceiver.h). Death is noticed
// in the enemy's next frame, so every hit of one frame counts: the enemy then
// leaves its explosion, adds its score value to the running score, may drop
// its pickups, leaves all four enemy lists of the game manager and is removed.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "core/Damage.h"
#include "core/DamageReceiver.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"

namespace Tolvex {

class HealthScore : public tvx::Component, public DamageReceiver {
  public:
    int scoreValue = 0;
    int health = 0; // the enemy dies at 0 or less
    std::string bulletsTag = "Bullet";
    tvx::Ref<tvx::Object> boom; // the explosion left where the enemy dies
    bool enableFlash = true;
    std::string muzzleFlash; // sprite shown while a bullet's hit flashes
    int framesToFlash = 3;
    std::vector<tvx::Ref<tvx::Object>> cartridges; // all dropped, or none
    float CartridgeChance = 0;                     // percent
    tvx::EventList onEnemyDie;
    tvx::EventList onEnemyTakeDamage;

    tvx::Ref<tvx::SpriteRenderer> spriteRend;
    std::string defaultSprite;
    bool hited = false;

    // Damage from every dealer: bullets, missiles, lasers, bolts, arrows,
    // grenades and damage zones. A whole number (the dealers' damage is); not
    // clamped, its sign not checked, and still taken after death.
    void takeDamage(double amount, const DamageSource& source) override;
    // The same, by name, for scene data and messages.
    void laserDamage(int damage);
    // The being-hit flag of particle damage.
    void hit(bool was);
    bool wasHit();

    // A kill of the player's is felt on screen: the picture stops for a
    // moment and a bright pop stands where the enemy was. Only the picture:
    // the game's clock, the world and the random generator are untouched.
    static constexpr int kHitStopFrames = 2;
    static constexpr int kKillFlashFrames = 6;
    static constexpr float kKillFlashRadius = 16.0f; // world units

    void onStart() override;
    void onUpdate() override;
    void onContact(const tvx::Collision& collision) override;

    BOOST_DESCRIBE_CLASS(HealthScore, (tvx::Component),
                         (scoreValue, health, bulletsTag, boom, enableFlash, muzzleFlash, framesToFlash,
                          cartridges, CartridgeChance, onEnemyDie, onEnemyTakeDamage, laserDamage, hit),
                         (), ())

  private:
    void bulletHit(const Damage& shot);
    void Expl();
    void Die();
    void showKill() const;
    tvx::Routine FlashImpactFlash();
    bool lastHitByEnemy_ = false; // an enemy's blast is no kill of the player's
};

} // namespace Tolvex
