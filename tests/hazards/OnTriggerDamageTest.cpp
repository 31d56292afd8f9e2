// The damage zone: each enemy walking in is hurt once per entry, other
// objects are not, and the zone goes its time after its first frame.
#include <string>

#include <gtest/gtest.h>

#include "enemies/HealthScore.h"
#include "hazards/OnTriggerDamage.h"
#include "hazards/PropsRecord.h"
#include "platform/Collider.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"
#include "support/GameFixture.h"

namespace {

using Tolvex::HealthScore;
using Tolvex::OnTriggerDamage;

class OnTriggerDamageTest : public tvxtest::GameFixture {
  protected:
    OnTriggerDamageTest() : GameFixture(7) {}
    void SetUp() override {
        GameFixture::SetUp();
        Tolvex::PropsRecord::reset();
        zoneObject = tvx::Object::create("Burning Ground");
        zoneObject->addComponent<tvx::CircleCollider>()->isTrigger = true; // radius 8
        zone = zoneObject->addComponent<OnTriggerDamage>();
        zone->Time = 2;
        zone->damage = 25;
    }
    // A body with hit points far from the zone.
    HealthScore* walker(const std::string& name, const char* tag, glm::vec3 at = {100, 0, 0}) {
        tvx::Object* o = tvx::Object::create(name);
        o->setTag(tag);
        o->setPosition(at);
        auto* body = o->addComponent<tvx::RigidBody>();
        body->gravityScale = 0;
        o->addComponent<tvx::CircleCollider>()->radius = 4;
        HealthScore* h = o->addComponent<HealthScore>();
        h->health = 1000;
        return h;
    }
    tvx::Object* zoneObject = nullptr;
    OnTriggerDamage* zone = nullptr;
};

TEST_F(OnTriggerDamageTest, EachEnemyWalkingInIsHurtOnceAndOthersNotAtAll) {
    HealthScore* a = walker("Walker A", "Enemy");
    HealthScore* b = walker("Walker B", "Enemy", {-100, 0, 0});
    HealthScore* player = walker("Player", "Player", {0, 100, 0});
    HealthScore* lower = walker("Odd", "enemy", {0, -100, 0}); // the tag is exact
    frames(2);
    for (HealthScore* h : {a, b, player, lower})
        h->object().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(a->health, 975);
    EXPECT_EQ(b->health, 975);
    EXPECT_EQ(player->health, 1000);
    EXPECT_EQ(lower->health, 1000);
    frames(20);
    EXPECT_EQ(a->health, 975) << "standing in it costs nothing more";

    // Out and back in: a new entry, a new hit.
    a->object().setPosition({100, 0, 0});
    frames(2);
    a->object().setPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(a->health, 950);
    EXPECT_EQ(b->health, 975);
    EXPECT_EQ(Tolvex::PropsRecord::zoneHits, 3);
}

TEST_F(OnTriggerDamageTest, AnEnemyWithoutHitPointsIsNamedAndSpared) {
    tvx::Object* ghost = tvx::Object::create("Ghost");
    ghost->setTag("Enemy");
    ghost->addComponent<tvx::RigidBody>()->gravityScale = 0;
    tvx::CircleCollider* shape = ghost->addComponent<tvx::CircleCollider>();
    zone->onTrigger(*shape);
    bool named = false;
    for (const auto& l : tvx::log::lines())
        named = named || l.text.find("\"Ghost\"") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(Tolvex::PropsRecord::zoneHits, 0);
}

TEST_F(OnTriggerDamageTest, TheZoneGoesItsTimeAfterItsFirstFrameAndNotBefore) {
    const tvx::Ref<tvx::Object> ref = zoneObject;
    frames(60); // one second; asked again every frame, the first request still counts
    ASSERT_TRUE(ref.get());
    frames(58);
    EXPECT_TRUE(ref.get()) << "just short of two seconds after its first frame";
    frames(3);
    EXPECT_FALSE(ref.get());
}

} // namespace
