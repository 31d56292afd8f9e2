// The burning zone: what stands inside it is burned on the frame the zone comes
// on and then every interval while it stays on; what stands outside it, wears
// the wrong tag or is beside a turned box is not; a zone switched off burns
// nothing and starts afresh when switched on again.
#include <string>

#include <gtest/gtest.h>

#include "enemies/HealthScore.h"
#include "hazards/ZoneDamage.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"
#include "player/PlayerHealth.h"
#include "support/GameFixture.h"

namespace {

using Tolvex::HealthScore;
using Tolvex::ZoneDamage;

class ZoneDamageTest : public tvxtest::GameFixture {
  protected:
    ZoneDamageTest() : GameFixture(11) {}
    void SetUp() override {
        GameFixture::SetUp();
        zoneObject = tvx::Object::create("Zone");
        zoneObject->addComponent<tvx::CircleCollider>()->isTrigger = true; // radius 8
        zone = zoneObject->addComponent<ZoneDamage>();
        zone->damage = 3;
        zone->interval = 0.5f;
    }
    tvx::Object* body(const std::string& name, const char* tag, glm::vec3 at) {
        tvx::Object* o = tvx::Object::create(name);
        o->setTag(tag);
        o->setPosition(at);
        o->addComponent<tvx::RigidBody>()->gravityScale = 0;
        o->addComponent<tvx::CircleCollider>()->radius = 4;
        return o;
    }
    HealthScore* enemy(const std::string& name, glm::vec3 at, const char* tag = "Enemy") {
        HealthScore* h = body(name, tag, at)->addComponent<HealthScore>();
        h->health = 1000;
        return h;
    }
    tvx::Object* zoneObject = nullptr;
    ZoneDamage* zone = nullptr;
};

TEST_F(ZoneDamageTest, WhatStaysInsideBurnsEveryIntervalFromTheFirstFrame) {
    HealthScore* inside = enemy("Inside", {3, 0, 0});
    HealthScore* outside = enemy("Outside", {30, 0, 0});
    HealthScore* wrongTag = enemy("Odd", {0, 2, 0}, "enemy");
    frames(1);
    EXPECT_EQ(inside->health, 997) << "burned on the frame the zone came on";
    frames(25);
    EXPECT_EQ(inside->health, 997) << "not yet half a second";
    frames(10);
    EXPECT_EQ(inside->health, 994);
    frames(50); // 85 frames in all: burns at 0, 0.5 and 1 s
    EXPECT_EQ(inside->health, 991) << "one burn each half second";
    EXPECT_EQ(outside->health, 1000);
    EXPECT_EQ(wrongTag->health, 1000);
    EXPECT_EQ(zone->hits, 3);

    // Switched off, nothing burns; on again, it burns at once.
    zoneObject->setActive(false);
    frames(90);
    EXPECT_EQ(inside->health, 991);
    zoneObject->setActive(true);
    frames(1);
    EXPECT_EQ(inside->health, 988);
}

TEST_F(ZoneDamageTest, AZoneAimedAtThePlayerBurnsThePlayerAndSparesEnemies) {
    zone->_target = Tolvex::target::player;
    tvx::Object* player = body("Player", "Player", {0, -4, 0});
    auto* health = player->addComponent<PlayerHealth>();
    health->startHealth = 100;
    HealthScore* bystander = enemy("Walker", {4, 0, 0});
    frames(40);
    EXPECT_FLOAT_EQ(health->health, 94.0f);
    EXPECT_EQ(bystander->health, 1000);
    // Walked out, it stops burning.
    player->setPosition({40, 0, 0});
    frames(60);
    EXPECT_FLOAT_EQ(health->health, 94.0f);
}

// A box turned with its object: the middle of what it covers counts, in the
// box's own axes, so a long, narrow box spares what stands beside it.
struct BoxCase {
    const char* name;
    glm::vec3 at;
    bool burned;
};

TEST_F(ZoneDamageTest, ATurnedBoxBurnsWhatLiesAlongItAndSparesWhatIsBeside) {
    tvx::Object* cone = tvx::Object::create("Cone");
    cone->setAngle(-90); // up along +x
    auto* box = cone->addComponent<tvx::BoxCollider>();
    box->isTrigger = true;
    box->size = {10, 40};
    box->offset = {0, 20};
    auto* burn = cone->addComponent<ZoneDamage>();
    burn->damage = 5;
    zoneObject->setActive(false);
    const BoxCase cases[] = {
        {"near the nozzle", {4, 0, 0}, true},     {"at the far end", {38, 2, 0}, true},
        {"beyond the end", {46, 0, 0}, false},    {"beside it", {20, 9, 0}, false},
        {"behind the nozzle", {-6, 0, 0}, false},
    };
    std::vector<HealthScore*> victims;
    for (const BoxCase& c : cases)
        victims.push_back(enemy(c.name, c.at));
    frames(1);
    for (size_t i = 0; i < victims.size(); ++i)
        EXPECT_EQ(victims[i]->health, cases[i].burned ? 995 : 1000) << cases[i].name;
}

TEST_F(ZoneDamageTest, AZoneWithoutAShapeIsNamedOnceAndBurnsNothing) {
    tvx::Object* bare = tvx::Object::create("Bare Zone");
    bare->addComponent<ZoneDamage>()->damage = 5;
    zoneObject->setActive(false);
    HealthScore* near = enemy("Near", {1, 0, 0});
    frames(61);
    EXPECT_EQ(near->health, 1000);
    int named = 0;
    for (const tvx::log::Line& line : tvx::log::lines())
        named += line.text.find("\"Bare Zone\" has no circle or box collider") != std::string::npos;
    EXPECT_EQ(named, 1);
}

} // namespace
