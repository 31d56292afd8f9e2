// Once the pools are warm, firing allocates nothing: bullets, shells, puffs
// and splashes are recycled, the mount's searches reuse their list and the
// counter writes its text in place.
#include <gtest/gtest.h>

#include "core/TimedDisable.h"
#include "platform/Text.h"
#include "support/AllocationCounter.h"
#include "weapons/Ammo.h"
#include "weapons/WeaponFixture.h"

using namespace weapontest;

namespace {

class SteadyFireAllocationTest : public WeaponFixture {};

tvx::Object* shortLived(const char* name, float seconds) {
    tvx::Object* o = tvx::Object::create(name);
    o->setActive(false);
    o->addComponent<tvx::SpriteRenderer>();
    o->addComponent<TimedDisable>()->time = seconds;
    return o;
}

TEST_F(SteadyFireAllocationTest, SteadyFireAllocatesNothingOnceThePoolsAreWarm) {
    std::vector<tvx::Cell> column;
    for (int y = 10; y <= 30; ++y)
        column.push_back({30, y, 0});
    makeWalls(column, 1e6f);  // struck every shot, never broken
    makeEnemy({520, 300, 0}); // behind the wall: the mount aims at it
    holder->AIMMode = Tolvex::Aim::FindClosestTarget;
    holder->maxDistance = 400;
    holder->delay = 0.25f;
    holder->smoothValue = 20;

    tvx::Object* text = tvx::Object::create("Ammo Text");
    text->addComponent<tvx::Text>();
    auto* counter = text->addComponent<Ammo>();
    counter->startAmmo = 100000;
    gun->enableAmmo = true;
    gun->AmmoText = text;

    gun->fireRate = 0.06f;
    gun->amountOfGuns = 2;
    gun->bulletSprey = {-4, 4};
    gun->bullets.amount = 4;
    gun->bullets.expand = true;
    gun->ActivateShell = true;
    gun->shells.prefab = makeShell(0.3f, 0.8f);
    gun->shells.amount = 2;
    gun->shells.expand = true;
    gun->Poof = true;
    gun->puffs.prefab = shortLived("Puff", 0.1f);
    gun->puffs.amount = 1;
    gun->puffs.expand = true;
    gun->Recoil = true;
    gun->recoilVector = {0.001f, 0.001f};
    gun->cameraShakeType = Tolvex::simpleShake;
    gun->simpleShakeSettings = {1.5f, 0.1f};
    auto* damage = bulletTemplate->getComponent<BulletDamage>();
    damage->splash = shortLived("Splash", 0.15f);
    bulletTemplate->getComponent<MoveForward>()->maxSpeed = 400;

    begin();
    gun->buttondown();
    frames(300, kDt); // warm: every pool has grown to what steady fire needs
    const size_t bullets = gun->bullets.objects.size(), shells = gun->shells.objects.size(),
                 puffs = gun->puffs.objects.size();
    const int ammoBefore = counter->ammo;

    tvxtest::AllocationCounter allocations;
    frames(300, kDt);
    const long made = allocations.stop();

    EXPECT_EQ(made, 0);
    // It did fire all along, against the wall, and the pools held.
    EXPECT_GT(ammoBefore - counter->ammo, 70); // a shot every 0.06 s, rounded up to whole frames
    EXPECT_EQ(gun->bullets.objects.size(), bullets);
    EXPECT_EQ(gun->shells.objects.size(), shells);
    EXPECT_EQ(gun->puffs.objects.size(), puffs);
    EXPECT_LT(levelGen->healthValues.at({30, 18, 0}), 1e6f);
}

} // namespace
