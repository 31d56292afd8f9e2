#pragma once
// A player holding a weapon mount with a sight, a machine gun on the mount,
// the camera with its shake, the game manager, and bullet, shell and puff
// templates; walls and enemies on request. One physics step per frame.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "app/GameSetup.h"
#include "core/DamageReceiver.h"
#include "core/GameManager.h"
#include "level/LevelGeneration.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/RigidBody.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"
#include "platform/TileMapCollider.h"
#include "player/CameraShake.h"
#include "player/PlayerFixture.h"
#include "weapons/BulletDamage.h"
#include "weapons/MachineGun.h"
#include "weapons/MoveForward.h"
#include "weapons/ShellScript.h"
#include "weapons/WeaponHolder.h"

namespace weapontest {

// Takes damage as an enemy's health component does: through the one way to
// be hurt, or by name.
class DamageTaker : public tvx::Component, public Tolvex::DamageReceiver {
  public:
    int taken = 0;
    int calls = 0;
    void takeDamage(double amount, const Tolvex::DamageSource&) override { laserDamage(int(amount)); }
    void laserDamage(int damage) {
        taken += damage;
        ++calls;
    }
    BOOST_DESCRIBE_CLASS(DamageTaker, (tvx::Component), (taken, calls, laserDamage), (), ())
};

inline bool logMentions(std::string_view part) {
    for (const auto& l : tvx::log::lines())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

class WeaponFixture : public playertest::PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        tvx::registerPlatformComponents();
        Tolvex::registerGameComponents();
        tvx::registerComponent<DamageTaker>("DamageTaker");
        tvx::Random::seed(77);
        makePlayer({400, 300, 0});
        player->addComponent<tvx::CircleCollider>()->radius = 5.5f;
        makeCamera();
        cameraObject->addComponent<Tolvex::CameraShake>();
        manager->shootOptions.key = "Space";
        Tolvex::GameManager::_player = player;

        mount = tvx::Object::create("Weapon Holder", player);
        mount->setLocalPosition({0, 0, 0});
        mount->addComponent<tvx::SpriteRenderer>();
        holder = mount->addComponent<Tolvex::weaponHolder>();
        holder->foregroundLayer = "Characters";
        holder->backgroundLayer = "Objects";
        sight = tvx::Object::create("Sight");
        holder->sight = sight;

        gunObject = tvx::Object::create("Machine Gun", mount);
        gun = gunObject->addComponent<Tolvex::MachineGun>();
        gun->fireRate = 0.1f;
        gun->Poof = false;

        bulletTemplate = makeBullet();
        gun->bullets.prefab = bulletTemplate;
        gun->bullets.amount = 5;
    }

    // An inactive bullet template: a fast body with a small circle, flown by MoveForward.
    tvx::Object* makeBullet(float speed = 300) {
        tvx::Object* b = tvx::Object::create("Bullet");
        b->setActive(false);
        b->setTag("Bullet");
        b->addComponent<tvx::SpriteRenderer>()->sprite = "bullet";
        auto* body = b->addComponent<tvx::RigidBody>();
        // At 300 units a second and 0.02 s a step a bullet moves 6 units, twice its 3-unit width,
        // so a plain step could jump over something thin.
        body->continuous = true;
        body->gravityScale = 0;
        b->addComponent<tvx::CircleCollider>()->radius = 1.5f;
        auto* move = b->addComponent<MoveForward>();
        move->maxSpeed = speed;
        move->muzzleFlash = "bullet_flash";
        move->framesToFlash = 2;
        auto* damage = b->addComponent<BulletDamage>();
        damage->damage = 1;
        return b;
    }

    // With no gravity, drag is what slows a thrown shell. In frames of 0.02 s the default times
    // are 15 and 50 frames.
    tvx::Object* makeShell(float disableAfter = 0.3f, float offAfter = 1.0f) {
        tvx::Object* s = tvx::Object::create("Shell");
        s->setActive(false);
        auto* body = s->addComponent<tvx::RigidBody>();
        body->mass = 0.01f;
        body->gravityScale = 0;
        body->linearDrag = 2;
        s->addComponent<tvx::BoxCollider>()->size = {2, 1};
        auto* script = s->addComponent<ShellScript>();
        script->Disabletimer = disableAfter;
        script->timer = offAfter;
        return s;
    }

    // Takes a world position. A listed enemy goes to the end of the manager's list, so the order
    // of calls decides ties and cycling. With listed false it still has its body and collider, but
    // targeting, which reads that list, does not see it.
    tvx::Object* makeEnemy(glm::vec3 at, bool listed = true) {
        tvx::Object* e = tvx::Object::create("Enemy");
        e->setTag("Enemy");
        e->setPosition(at);
        auto* body = e->addComponent<tvx::RigidBody>();
        body->gravityScale = 0;
        e->addComponent<tvx::CircleCollider>()->radius = 6;
        e->addComponent<DamageTaker>();
        if (listed) manager->enemiesPositions.push_back(e);
        return e;
    }

    // A wall map tagged "Walls" with a collider, a solid cell at each of `cells`,
    // and the level generator keeping their health.
    void makeWalls(const std::vector<tvx::Cell>& cells, float health) {
        tvx::Object* gridObject = tvx::Object::create("Grid");
        auto* grid = gridObject->addComponent<tvx::Grid>();
        tvx::Object* wallObject = tvx::Object::create("Walls", gridObject);
        wallObject->setTag("Walls");
        walls = wallObject->addComponent<tvx::TileMap>();
        wallObject->addComponent<tvx::TileMapCollider>();
        tvx::Object* groundObject = tvx::Object::create("Ground", gridObject);
        ground = groundObject->addComponent<tvx::TileMap>();
        wallTile = tvx::Tiles::define({.name = "weapons_test_wall", .sprite = "wall", .solid = true});
        for (const tvx::Cell& c : cells) {
            walls->setTile(c, wallTile);
            // Health is keyed by the same cell as the tile, so a wall set by hand needs its own
            // entry here.
            levelGen->healthValues.emplace(c, health);
        }
        levelGen->grid = grid;
        levelGen->wallsMap = walls;
        levelGen->groundMap = ground;
    }

    // Starts the scene: the player is switched on (the level generator's job).
    void begin() {
        // Fields the first frame should see must be set before this point: on return the holder
        // has already updated once.
        start();
        frames(1, kDt);
    }

    // Bullets of the gun's pool that are flying.
    int bulletsInFlight() const {
        int n = 0;
        for (const auto& b : gun->bullets.objects)
            if (b && b->activeInScene()) ++n;
        return n;
    }

    tvx::Object* mount = nullptr;
    Tolvex::weaponHolder* holder = nullptr;
    tvx::Object* sight = nullptr;
    tvx::Object* gunObject = nullptr;
    Tolvex::MachineGun* gun = nullptr;
    tvx::Object* bulletTemplate = nullptr;
    // These three stay null until makeWalls runs.
    tvx::TileMap* walls = nullptr;
    tvx::TileMap* ground = nullptr;
    tvx::TileRef wallTile = nullptr;
};

} // namespace weapontest
