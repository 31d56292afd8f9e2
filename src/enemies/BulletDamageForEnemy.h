#pragma once
// On an enemy bullet: the bullet goes back to its pool (switches off) when it
// strikes the player or a wall. The player's own health takes the hit.
// The first time two enemy bullets touch, bullets on layer 14 stop meeting
// each other for good, everywhere: a global physics setting.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class BulletDamageForEnemy : public tvx::Component {
  public:
    // The layer whose objects stop touching each other once two enemy bullets meet.
    static constexpr int kEnemyBulletLayer = 14;

    std::string playerTag = "Player";
    std::string wallsTag = "Walls";
    std::string enemyBulletTag = "EnemyBullet";

    void onContact(const tvx::Collision& collision) override;

    BOOST_DESCRIBE_CLASS(BulletDamageForEnemy, (tvx::Component), (playerTag, wallsTag, enemyBulletTag), (),
                         ())
};
