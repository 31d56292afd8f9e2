/*
 * At start the bullet makes one splash of its own, switched off, and finds the level generator;
 * each impact then reuses that splash. On a wall, all contact points go to the generator before
 * the bullet switches itself off.
 */
#include "weapons/BulletDamage.h"

#include "core/GameManager.h"
#include "platform/Collision.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TileMap.h"
#include "platform/Time.h"

void BulletDamage::onStart() {
    if (const tvx::Object* original = splash.get()) {
        tvx::Object* parent = nullptr;
        if (Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get())
            parent = gm->SplashesAndBlows.get();
        // The splash is not made a child of the bullet, so it can stay visible once the bullet is
        // switched off.
        tvx::Object* own = tvx::instantiate(*original, parent);
        own->setActive(false);
        _splash = own;
    }
    Tolvex::LevelGeneration* gen = nullptr;
    if (Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get()) gen = gm->levelGeneration.get();
    // With no game manager, or one that holds no generator, the scene is searched instead.
    if (!gen)
        if (tvx::Scene* s = object().scene()) gen = s->findComponent<Tolvex::LevelGeneration>(true);
    levl = gen;
}

void BulletDamage::showSplash() {
    tvx::Object* s = _splash.get();
    if (!s) return;
    // A splash still showing from the last impact is simply moved.
    s->setPosition(object().position());
    s->setRotation(object().rotation());
    s->setActive(true);
}

void BulletDamage::onContact(const tvx::Collision& c) {
    tvx::Object* other = c.other.get();
    if (!other) return;
    if (other->compareTag(wallTag)) {
        onBulletImpactWall.invoke();
        if (Tolvex::LevelGeneration* gen = levl.get())
            if (tvx::TileMap* walls = gen->wallsMap.get())
                for (const tvx::ContactPoint& p : c.points()) {
                    // A point at (100, 40) with normal (1, 0) is looked up at (95, 40): on the
                    // cell border itself, rounding could pick the neighbour in front.
                    const glm::vec2 inside = p.point - kCellDepth * p.normal;
                    gen->Destruct(walls->worldToCell(glm::vec3(inside, 0.0f)), damage);
                }
        showSplash();
        object().setActive(false);
    } else if (other->compareTag(enemyTag)) {
        onBulletImpactEnemy.invoke();
        showSplash();
        if (!splash) tvx::log::info("Please add Splash Prefab!");
        object().setActive(false);
    }
}

void BulletDamage::ProjectileSleep() {
    tvx::Time::setTimeScale(0.001f);
}

void BulletDamage::WakeUp() {
    tvx::Time::setTimeScale(1.0f);
    tvx::destroy(&object());
}
