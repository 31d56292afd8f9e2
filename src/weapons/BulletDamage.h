#pragma once
// What a player bullet does when it strikes something. A wall takes damage in
// the cell behind each contact point, through the level generator's wall
// health. An enemy is not hurt here: its own health component answers a touch
// by an object tagged "Bullet" with the damage the bullet carries (its gun's,
// given as it was fired: core/DamageCarrier.h). Either way the bullet shows
// its splash and switches itself off, back to its pool.
#include <string>

#include <boost/describe.hpp>

#include "core/DamageCarrier.h"
#include "level/LevelGeneration.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"

class BulletDamage : public tvx::Component, public Tolvex::DamageCarrier {
  public:
    // How far behind the contact point, against the normal, the struck cell is looked up.
    static constexpr float kCellDepth = 5.0f;

    tvx::Ref<tvx::Object> splash; // template of the impact splash
    std::string enemyTag = "Enemy";
    std::string wallTag = "Walls";
    float damage = 0; // per contact point, to a wall cell
    tvx::EventList onBulletImpactWall;
    tvx::EventList onBulletImpactEnemy;
    tvx::Ref<tvx::Object> _splash; // this bullet's own splash
    tvx::Ref<Tolvex::LevelGeneration> levl;

    void onStart() override;
    void onContact(const tvx::Collision& c) override;

    // Slows the game almost to a stop, and back (with the bullet removed); for scene data to bind.
    void ProjectileSleep();
    void WakeUp();

    BOOST_DESCRIBE_CLASS(BulletDamage, (tvx::Component),
                         (splash, enemyTag, wallTag, damage, onBulletImpactWall, onBulletImpactEnemy, _splash,
                          levl, ProjectileSleep, WakeUp),
                         (), ())

  private:
    void showSplash();
};
