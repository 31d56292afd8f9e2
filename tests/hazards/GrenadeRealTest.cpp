/*
 * Follows thrown GrenadeReal copies from release to removal, counting live scene objects by name
 * instead of looking into a pool. SetUp builds switched-off templates linked to one another,
 * throwOne puts a running copy of one into the scene, and frames() moves game time up to the next
 * expected event. Changes to a template have to come before throwOne, because the copy takes its
 * settings from the template.
 */
#include <gtest/gtest.h>

#include "hazards/GrenadeReal.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapons/WeaponFixture.h"

namespace {

class GrenadeRealTest : public weapontest::WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // The order matters: makeReal stores boom in both grenades, and the main one is then given
        // child as its prefab.
        boom = tvx::Object::create("Real Boom");
        boom->setActive(false);
        child = makeReal("Real Child", false);
        main = makeReal("Real Main", true);
        main->getComponent<GrenadeReal>()->GrenadePrefab = child;
    }
    tvx::Object* makeReal(const char* name, bool isMain) {
        tvx::Object* g = tvx::Object::create(name);
        g->setActive(false);
        g->setLayer(12);
        auto* body = g->addComponent<tvx::RigidBody>();
        body->gravityScale = 0;
        body->mass = 0.1f;
        auto* c = g->addComponent<tvx::CircleCollider>();
        c->radius = 3;
        c->isTrigger = true;
        auto* r = g->addComponent<GrenadeReal>();
        r->MainGrenade = isMain;
        r->ExplosionPrefab = boom;
        // A push of 1 on a mass of 0.1 gives 10 units a second, the speed the burst test reckons
        // with.
        r->speed = 1;
        r->Damage = 12;
        return g;
    }
    // Live objects named `name` (copies keep their template's name).
    int count(std::string_view name, bool activeOnly = true) {
        // Objects already marked for destruction are skipped, as the walk may still meet them.
        // With activeOnly false the switched-off template counts too, so a result of 1 means no
        // copy is left.
        int n = 0;
        player->scene()->forEachObject([&](tvx::Object& o) {
            if (o.name() == name && !o.destroyPending() && (!activeOnly || o.activeInScene())) ++n;
        });
        return n;
    }
    tvx::Object* throwOne(tvx::Object* original, glm::vec3 at) {
        tvx::Object* g = tvx::instantiate(*original, at, glm::quat(1, 0, 0, 0));
        g->setActive(true);
        return g;
    }
    tvx::Object* boom = nullptr;
    tvx::Object* child = nullptr;
    tvx::Object* main = nullptr;
};

TEST_F(GrenadeRealTest, AMainOneBurstsIntoFourAtTwoSecondsAndExplodesAtThreeRemovingItself) {
    begin();
    tvx::Object* g = throwOne(main, {200, 100, 0});
    const double thrown = tvx::Time::time();
    while (tvx::Time::time() < thrown + 1.98)
        frames(1, kDt);
    EXPECT_EQ(count("Real Child"), 0);
    frames(3, kDt);
    EXPECT_EQ(count("Real Child"), 4);
    // Pushed up, down, left and right from where the main one was.
    glm::vec2 sum{0}, spread{0};
    player->scene()->forEachObject([&](tvx::Object& o) {
        if (o.name() != "Real Child" || !o.activeInScene()) return;
        // Four pushes of 10 units a second cancel in sum, while their sizes add up to 20 on each
        // axis: 10 + 10 + 0 + 0.
        const glm::vec2 v = o.getComponent<tvx::RigidBody>()->velocity();
        sum += v;
        spread += glm::abs(v);
    });
    EXPECT_NEAR(sum.x, 0, 1e-3f);
    EXPECT_NEAR(sum.y, 0, 1e-3f);
    EXPECT_NEAR(spread.x, 2 * 1 / 0.1f, 0.1f);
    EXPECT_NEAR(spread.y, 2 * 1 / 0.1f, 0.1f);
    // The children went off after half a second, each leaving an explosion.
    while (tvx::Time::time() < thrown + 2.6)
        frames(1, kDt);
    EXPECT_EQ(count("Real Child", false), 1); // only the template
    EXPECT_EQ(count("Real Boom"), 4);
    EXPECT_FALSE(g->destroyPending());
    while (tvx::Time::time() < thrown + 3.02)
        frames(1, kDt);
    EXPECT_EQ(count("Real Main", false), 1); // only the template is left
    // Four from the children and one from the main grenade; boom carries nothing that would switch
    // it off, so the earlier ones still count.
    EXPECT_EQ(count("Real Boom"), 5);
}

TEST_F(GrenadeRealTest, TouchingAnEnemyHurtsItBurstsAndExplodesSoonAfter) {
    begin();
    tvx::Object* enemy = makeEnemy({300, 100, 0});
    // Four units below the enemy's centre, close enough for the touch to come within one frame.
    throwOne(main, {300, 96, 0});
    frames(1, kDt);
    EXPECT_EQ(enemy->getComponent<weapontest::DamageTaker>()->taken, 12);
    EXPECT_EQ(count("Real Child"), 4);
    frames(12, kDt);
    EXPECT_EQ(count("Real Main", false), 1);
    EXPECT_GE(count("Real Boom"), 1);
}

TEST_F(GrenadeRealTest, WallsAndThePlayerMeanNothingToIt) {
    makeWalls({{12, 6, 0}}, 50);
    begin();
    // With cells 16 units wide, (200, 100) lies inside cell (12, 6), so this one starts within the
    // wall; the next starts on the player.
    throwOne(main, {200, 100, 0});
    throwOne(main, player->position());
    frames(20, kDt);
    EXPECT_EQ(count("Real Main"), 2);
    EXPECT_EQ(count("Real Child"), 0);
    EXPECT_EQ(*levelGen->healthValues.find({12, 6, 0}), 50);
}

TEST_F(GrenadeRealTest, MissingTemplatesAreNamedAndItStillGoes) {
    auto* r = main->getComponent<GrenadeReal>();
    r->GrenadePrefab = nullptr;
    r->ExplosionPrefab = nullptr;
    begin();
    throwOne(main, {200, 100, 0});
    // Long enough to pass the burst at two seconds and the explosion at three, where the two
    // messages are due.
    for (int i = 0; i < 160; ++i)
        frames(1, kDt);
    EXPECT_TRUE(weapontest::logMentions("No Grenade Prefab Attached!"));
    EXPECT_TRUE(weapontest::logMentions("No Explosion Prefab Attached!"));
    EXPECT_EQ(count("Real Main", false), 1);
}

} // namespace
