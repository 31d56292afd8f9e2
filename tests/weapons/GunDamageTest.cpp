#include <gtest/gtest.h>

#include "enemies/HealthScore.h"
#include "platform/Log.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponSelection.h"

using namespace weapontest;

namespace {

// Two guns on the mount, "Machine Gun" (index 0) and "Twin Gun" (index 1),
// both aimed along +x at an enemy 100 units away: a bullet takes about 17
// frames to get there, time enough to switch weapons under it.
class GunDamageTest : public WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        twinObject = tvx::Object::create("Twin Gun", mount);
        twin = twinObject->addComponent<Tolvex::MachineGun>();
        twin->fireRate = 0.1f;
        twin->Poof = false;
        twin->bullets.prefab = bulletTemplate;
        twin->bullets.amount = 5;
        sel = mount->addComponent<WeaponSelection>();
        sel->selectionIndex = -1; // nothing in hand until the first Select
        manager->weaponSelection = sel;
        // What the guns' records would give them as the mount is laid out.
        gun->damage = 7;
        twin->damage = 3;

        tvx::Object* e = makeEnemy({500, 300, 0});
        enemy = e->addComponent<Tolvex::HealthScore>();
        enemy->health = 100;
        enemy->enableFlash = false;
    }
    // The scene's first frame, the machine gun in hand, both guns aimed at the enemy.
    void ready() {
        begin();
        // Each gun wakes (and fills its pool) the first time it is in hand.
        for (int i : {1, 0}) {
            sel->Select(i);
            frames(1, kDt);
        }
        mount->setAngle(-90);
    }
    void land() { frames(40, kDt); }

    tvx::Object* twinObject = nullptr;
    Tolvex::MachineGun* twin = nullptr;
    WeaponSelection* sel = nullptr;
    Tolvex::HealthScore* enemy = nullptr;
};

const Tolvex::Damage& carriedBy(const tvx::Ref<tvx::Object>& bullet) {
    return *bullet->getComponent<BulletDamage>()->carried;
}

TEST_F(GunDamageTest, ABulletInFlightDealsItsOwnGunsDamageAfterASwitch) {
    ready();
    gun->Shoot();
    sel->Select(1);
    twin->Shoot();
    sel->Select(0); // both bullets land with the machine gun in hand
    ASSERT_EQ(bulletsInFlight(), 1);
    EXPECT_EQ(carriedBy(gun->bullets.objects[0]).amount, 7);
    EXPECT_EQ(carriedBy(gun->bullets.objects[0]).source.weapon, "Machine Gun");
    EXPECT_EQ(carriedBy(twin->bullets.objects[0]).amount, 3);
    EXPECT_EQ(carriedBy(twin->bullets.objects[0]).source.weapon, "Twin Gun");
    EXPECT_EQ(carriedBy(twin->bullets.objects[0]).source.firedBy, player->tag());
    land();
    EXPECT_EQ(bulletsInFlight(), 0) << "both struck";
    EXPECT_EQ(enemy->health, 100 - 7 - 3) << "not the gun in hand's 7 twice";
}

TEST_F(GunDamageTest, AMissileCarriesItsFixedDamageWhateverTheGunLists) {
    bulletTemplate->setTag("Missile");
    ready();
    gun->Shoot();
    ASSERT_EQ(bulletsInFlight(), 1);
    EXPECT_EQ(carriedBy(gun->bullets.objects[0]).amount, 2000);
    EXPECT_EQ(carriedBy(gun->bullets.objects[0]).source.weapon, "Machine Gun");
    enemy->health = 2500;
    land();
    EXPECT_EQ(enemy->health, 500) << "the missile rule alone: the gun's 7 is no bullet's";
}

// A shot fired without a price stays without one: it deals nothing and says
// why where it lands, whatever is mended in the meantime. The weapon selector
// has no say in a fired shot's price, so losing it changes nothing.
struct Unpriced {
    bool priced;   // the gun has its damage as it fires
    bool selector; // a weapon selector as it fires
    int health;    // the enemy's after the shot lands
};

class GunDamageUnpricedTest : public GunDamageTest, public ::testing::WithParamInterface<Unpriced> {};

TEST_P(GunDamageUnpricedTest, AShotKeepsThePriceOrTheLackOfOneItWasFiredWith) {
    const Unpriced c = GetParam();
    ready();
    if (!c.priced) gun->damage.reset();
    if (!c.selector) manager->weaponSelection = nullptr;
    gun->Shoot();
    manager->weaponSelection = sel;
    gun->damage = 7;
    tvx::log::clear();
    land();
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_EQ(enemy->health, c.health);
    EXPECT_EQ(tvx::log::contains("no Damage for selected Weapon!"), !c.priced);
}

INSTANTIATE_TEST_SUITE_P(Cases, GunDamageUnpricedTest,
                         ::testing::Values(Unpriced{false, true, 100}, Unpriced{false, false, 100},
                                           Unpriced{true, false, 93}));

// A gun's record may give its shots their wall damage; without one a bullet
// keeps its prefab's.
TEST_F(GunDamageTest, ABulletTakesItsGunsWallDamageWhenTheGunHasOne) {
    bulletTemplate->getComponent<BulletDamage>()->damage = 4;
    twin->wallDamage = 9;
    ready();
    gun->Shoot();
    sel->Select(1);
    twin->Shoot();
    EXPECT_EQ(gun->bullets.objects[0]->getComponent<BulletDamage>()->damage, 4);
    EXPECT_EQ(twin->bullets.objects[0]->getComponent<BulletDamage>()->damage, 9);
}

} // namespace
