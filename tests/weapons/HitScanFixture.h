#pragma once
// The weapon fixture's world for the hit-scan weapons: the player, the camera
// and the game manager, a gun object of its own (no mount, so nothing turns it
// and only its fire flag or a direct call fires it), enemies with a real
// health component on layer 9 and wall maps on layer 0, as in the game.
#include <vector>

#include "enemies/HealthScore.h"
#include "platform/Collider.h"
#include "platform/LineRenderer.h"
#include "platform/Object.h"
#include "player/PlayerHealth.h"
#include "weapons/WeaponFixture.h"

namespace weapontest {

inline constexpr int kEnemyLayer = 9;
inline constexpr int kPlayerLayer = 8;
inline constexpr uint32_t kWallsAndEnemies = (1u << 0) | (1u << kEnemyLayer);
inline constexpr uint32_t kWallsAndPlayer = (1u << 0) | (1u << kPlayerLayer);

class HitScanFixture : public WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        gunObject->setActive(false); // the fixture's machine gun stays out of it
        player->setLayer(kPlayerLayer);
        playerHealth = player->addComponent<PlayerHealth>();
        playerHealth->startHealth = 100;
        weapon = tvx::Object::create("Hit-scan gun");
        weapon->setPosition({100, 100, 0}); // pointing up (+y)
    }

    // An enemy that takes damage through its health component; `radius` 6.
    tvx::Object* makeTarget(glm::vec3 at, int layer = kEnemyLayer, int health = 100) {
        tvx::Object* e = makeEnemy(at, false);
        e->setLayer(layer);
        e->getComponent<tvx::RigidBody>()->setKinematic(true);
        e->addComponent<Tolvex::HealthScore>()->health = health;
        return e;
    }
    static int healthOf(tvx::Object* e) { return e->getComponent<Tolvex::HealthScore>()->health; }

    // A row of wall cells across the gun's line of fire, at cell row `row`.
    void wallRow(int row, float health = 30) {
        std::vector<tvx::Cell> cells;
        for (int x = 3; x <= 9; ++x)
            cells.push_back({x, row, 0});
        makeWalls(cells, health);
    }

    tvx::Object* weapon = nullptr;
    PlayerHealth* playerHealth = nullptr;
};

} // namespace weapontest
