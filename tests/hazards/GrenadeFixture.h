#pragma once
// The weapon fixture's player and mount with a grenade launcher beside the
// machine gun, and templates of a main grenade, a child grenade and an
// explosion (which switches itself off after a while, back to its pool).
#include "core/TimedDisable.h"
#include "enemies/HealthScore.h"
#include "hazards/Grenade.h"
#include "platform/PhysicsWorld.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/WeaponFixture.h"

namespace grenadetest {

class GrenadeFixture : public weapontest::WeaponFixture {
  protected:
    static constexpr float kExplosionShown = 0.5f;
    // Off the walls' layer 0, so the wall search never finds the grenade itself.
    static constexpr int kGrenadeLayer = 12;

    void SetUp() override {
        WeaponFixture::SetUp();
        launcherObject = tvx::Object::create("Grenade Launcher", mount);
        launcher = launcherObject->addComponent<Tolvex::GrenadeLauncher>();
        launcher->enableAmmo = false;
        launcher->Poof = false;
        launcher->fireRate = 0.1f;
        launcher->GrenadeOffset = {0, 8, 0};
        launcher->force = 0;
        mainTemplate = makeGrenade("Main Grenade", true);
        childTemplate = makeGrenade("Child Grenade", false);
        explosionTemplate = tvx::Object::create("Explosion");
        explosionTemplate->setActive(false);
        explosionTemplate->addComponent<TimedDisable>()->time = kExplosionShown;
        launcher->grenades.objects = {mainTemplate};
        launcher->grenades.maxObjects = 3;
        launcher->childGrenades.objects = {childTemplate};
        launcher->childGrenades.maxObjects = 10;
        launcher->childExplosions.objects = {explosionTemplate};
        launcher->childExplosions.maxObjects = 8;
        // As in the levels: grenades pass through one another.
        tvx::PhysicsWorld::get().ignoreLayerCollision(kGrenadeLayer, kGrenadeLayer);
    }

    // An inactive grenade template: a body with a trigger circle (what the
    // grenade reads and reacts to) over a smaller solid one (what bounces).
    tvx::Object* makeGrenade(const char* name, bool main) {
        tvx::Object* g = tvx::Object::create(name);
        g->setActive(false);
        g->setLayer(kGrenadeLayer);
        auto* body = g->addComponent<tvx::RigidBody>();
        body->gravityScale = 0;
        body->mass = 0.1f;
        auto* trigger = g->addComponent<tvx::CircleCollider>();
        trigger->radius = 4;
        trigger->isTrigger = true;
        g->addComponent<tvx::CircleCollider>()->radius = 2;
        auto* grenade = g->addComponent<Tolvex::Grenade>();
        grenade->MainGrenade = main;
        grenade->layers = 1; // the walls' layer
        return g;
    }

    Tolvex::Grenade* grenadeOf(tvx::Object* o) const { return o->getComponent<Tolvex::Grenade>(); }
    Tolvex::Grenade* mainTemplateGrenade() const { return grenadeOf(mainTemplate); }
    Tolvex::Grenade* childTemplateGrenade() const { return grenadeOf(childTemplate); }

    static int active(const std::vector<tvx::Ref<tvx::Object>>& pool) {
        int n = 0;
        for (const auto& o : pool)
            if (o && o->activeInScene()) ++n;
        return n;
    }
    int mainsFlying() const { return active(launcher->grenades.ObjectsPool); }
    int childrenFlying() const { return active(launcher->childGrenades.ObjectsPool); }
    int explosionsShown() const { return active(launcher->childExplosions.ObjectsPool); }

    // An enemy with hit points, at `at`.
    Tolvex::HealthScore* makeHealthyEnemy(glm::vec3 at, int health = 100) {
        tvx::Object* e = makeEnemy(at);
        auto* h = e->addComponent<Tolvex::HealthScore>();
        h->health = health;
        h->enableFlash = false;
        return h;
    }

    // Runs frames until `seconds` of game time have passed since `from`.
    void until(double from, double seconds) {
        while (tvx::Time::time() < from + seconds - 1e-6)
            frames(1, kDt);
    }

    tvx::Object* launcherObject = nullptr;
    Tolvex::GrenadeLauncher* launcher = nullptr;
    tvx::Object* mainTemplate = nullptr;
    tvx::Object* childTemplate = nullptr;
    tvx::Object* explosionTemplate = nullptr;
};

} // namespace grenadetest
