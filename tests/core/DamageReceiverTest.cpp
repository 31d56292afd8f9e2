/*
 * Hits go through the free functions that deal damage and land on whatever receiver sits on the
 * object: three real game components first, then a Recorder that keeps what reached it. The
 * dealing call returns how many receivers took the hit, so 0 means the damage went nowhere. The
 * last test builds a source from a weapon's place in the hierarchy instead of by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DamageReceiver.h"
#include "enemies/HealthScore.h"
#include "hazards/TNT.h"
#include "platform/Object.h"
#include "player/PlayerHealth.h"
#include "support/EngineFixture.h"

namespace {

// Remembers every hit it takes.
class Recorder : public tvx::Component, public Tolvex::DamageReceiver {
  public:
    // The two lists grow together, so entry i of both describes the same hit.
    std::vector<double> amounts;
    std::vector<std::string> weapons;
    void takeDamage(double amount, const Tolvex::DamageSource& source) override {
        amounts.push_back(amount);
        weapons.push_back(source.weapon);
    }
};

class DamageReceiverTest : public tvxtest::EngineFixture {};

// Each kind keeps its own number: the enemy's whole, the player's and the
// prop's fractions.
TEST_F(DamageReceiverTest, EveryKindTakesTheHitInItsOwnNumbers) {
    auto* enemy = tvx::Object::create("Enemy")->addComponent<Tolvex::HealthScore>();
    enemy->health = 10;
    auto* player = tvx::Object::create("Player")->addComponent<PlayerHealth>();
    auto* prop = tvx::Object::create("Crate")->addComponent<TNT>();
    prop->health = 4;
    frames(1);
    const Tolvex::DamageSource from{"Laser", "Player"};
    EXPECT_EQ(Tolvex::dealDamage(enemy->object(), 6, from), 1);
    EXPECT_EQ(Tolvex::dealDamage(player->object(), 2.5, from), 1);
    EXPECT_EQ(Tolvex::dealDamage(prop->object(), 1.5, from), 1);
    // 10 - 6 leaves 4, 100 - 2.5 leaves 97.5 and 4 - 1.5 leaves 2.5; the halves would be lost if
    // the amount were cut to a whole number on its way.
    EXPECT_EQ(enemy->health, 4);
    EXPECT_FLOAT_EQ(player->health, 97.5f);
    EXPECT_FLOAT_EQ(prop->health, 2.5f);
    // The reference is taken before the breaking hit because prop itself can't be read afterwards.
    // The hit of 3 exceeds the 2.5 left, and the frame lets the destruction take place, after
    // which the reference tests false.
    const tvx::Ref<tvx::Object> crate = &prop->object();
    Tolvex::dealDamage(prop->object(), 3, from);
    frames(1);
    EXPECT_FALSE(crate) << "a prop breaks to a dealer's hit as to a contact";
}

TEST_F(DamageReceiverTest, ADealerReachesTheReceiverOnWhatItTouchedOrTheNearestAbove) {
    tvx::Object* body = tvx::Object::create("Body");
    auto* health = body->addComponent<Recorder>();
    tvx::Object* shape = tvx::Object::create("Shape", body);
    tvx::Object* rock = tvx::Object::create("Rock");
    const Tolvex::DamageSource from{"Searing Light", "Player"};
    EXPECT_EQ(Tolvex::dealDamage(*shape, 3, from), 0) << "not above, when asked for the object itself";
    EXPECT_EQ(Tolvex::dealDamageAbove(*shape, 3, from), 1);
    EXPECT_EQ(Tolvex::dealDamageAbove(*rock, 3, from), 0);
    EXPECT_EQ(Tolvex::dealDamage(*body, 4, from), 1);
    // Only the 3 passed up from the child and the direct 4 are here; the first call, which
    // returned 0, left no entry.
    EXPECT_EQ(health->amounts, (std::vector<double>{3, 4}));
    EXPECT_EQ(health->weapons, (std::vector<std::string>{"Searing Light", "Searing Light"}));
}

TEST_F(DamageReceiverTest, TheSourceNamesTheDealerAndTheTagOfTheRootAboveIt) {
    tvx::Object* player = tvx::Object::create("Player");
    player->setTag("Player");
    // The gun sits two levels below the tagged object, so the tag has to come from the top of the
    // chain, not from the direct parent, while the weapon name is the gun's own.
    tvx::Object* gun = tvx::Object::create("Flamethrower", tvx::Object::create("Weapon Holder", player));
    const Tolvex::DamageSource s = Tolvex::damageSourceOf(*gun);
    EXPECT_EQ(s.weapon, "Flamethrower");
    EXPECT_EQ(s.firedBy, "Player");
}

} // namespace
