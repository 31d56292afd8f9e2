// The figures a menu shows for each weapon, worked out from its behaviour and
// its shots: the shipped weapons', and that they follow the fields.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "ui/WeaponStats.h"
#include "ui/Weapons.h"

namespace fs = std::filesystem;

namespace {

using Tolvex::WeaponStats;

struct Expected {
    const char* weapon;
    float damage, shotsPerSecond, reach;
};

TEST(WeaponStats, EachShippedWeaponsFiguresComeFromItsFields) {
    const std::optional<Tolvex::Weapons> w = Tolvex::Weapons::read();
    ASSERT_TRUE(w);
    // By hand from the prefabs: guns fire amountOfGuns bullets every fireRate
    // seconds, each flying maxSpeed for destroyTime; the rockets home at
    // MissileSpeed; the beam and bolt reach their casts' range; a grenade
    // rolls (force / mass) / linearDrag; flames leave at speedMax for lifetimeMax.
    for (const Expected& e : {
             Expected{"Rifle", 18, 1 / 0.4f, 420 * 1.5f},
             Expected{"Twin Gun", 5, 2 / 0.16f, 420 * 1.5f},
             Expected{"Laser", 20, 1 / 0.35f, 1000},
             Expected{"Lightning", 30, 1 / 0.5f, 200},
             Expected{"Grenade Launcher", 40, 1 / 0.7f, 14 / 0.1f / 1.4f},
             Expected{"Flamethrower", 1, 120, 175 * 0.65f},
             Expected{"Rockets", 2000, 1 / 0.45f, 170 * 2.2f},
             Expected{"Machine Gun", 10, 1 / 0.12f, 420 * 1.5f},
         }) {
        const Tolvex::WeaponRecord* r = w->byName(e.weapon);
        ASSERT_TRUE(r) << e.weapon;
        std::string why;
        const std::optional<WeaponStats> s = Tolvex::weaponStats(*r, why);
        ASSERT_TRUE(s) << why;
        EXPECT_FLOAT_EQ(s->damage, e.damage) << e.weapon;
        EXPECT_FLOAT_EQ(s->shotsPerSecond, e.shotsPerSecond) << e.weapon;
        EXPECT_FLOAT_EQ(s->reach, e.reach) << e.weapon;
    }
}

TEST(WeaponStats, TheyFollowTheBehaviourAndItsShots) {
    const fs::path root = fs::temp_directory_path() / ("tolvex-stats-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "prefabs");
    std::ofstream(root / "prefabs/gun.json")
        << R"({"name": "Gun", "components": [{"type": "MachineGun", "amountOfGuns": 3, "fireRate": 0.5,
              "bullets": {"prefab": "prefabs/shot.json"}}]})";
    std::ofstream(root / "prefabs/shot.json")
        << R"({"name": "Shot", "components": [{"type": "MoveForward", "maxSpeed": 100, "destroyTime": 2}]})";
    std::ofstream(root / "prefabs/odd.json")
        << R"({"name": "Odd", "components": [{"type": "SpriteRenderer"}]})";
    tvx::Assets::setRoot(root.string());
    Tolvex::WeaponRecord r;
    r.file = "weapons/gun.json";
    r.behaviour = "prefabs/gun.json";
    r.damage = 7;
    std::string why;
    std::optional<WeaponStats> s = Tolvex::weaponStats(r, why);
    ASSERT_TRUE(s) << why;
    EXPECT_FLOAT_EQ(s->damage, 7);
    EXPECT_FLOAT_EQ(s->shotsPerSecond, 6);
    EXPECT_FLOAT_EQ(s->reach, 200);
    r.behaviour = "prefabs/odd.json";
    EXPECT_FALSE(Tolvex::weaponStats(r, why));
    EXPECT_NE(why.find("weapons/gun.json: behaviour prefabs/odd.json: no weapon these figures know"),
              std::string::npos)
        << why;
    tvx::Assets::setRoot("");
    fs::remove_all(root);
}

} // namespace
