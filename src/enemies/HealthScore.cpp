#include "enemies/HealthScore.h"

#include <vector>

#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "platform/Collision.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Random.h"
#include "weapons/WeaponSelection.h"

namespace Tolvex {

namespace {

void leave(std::vector<tvx::Ref<tvx::Object>>& list, const tvx::Object* o) {
    std::erase_if(list, [o](const tvx::Ref<tvx::Object>& e) { return e.get() == o; });
}

// The selected weapon's index, or null when the scene has no weapon selector.
const int* selectedWeaponIndex(const GameManager& gm) {
    const WeaponSelection* sel = gm.weaponSelection.get();
    return sel ? &sel->selectionIndex : nullptr;
}

} // namespace

void HealthScore::onStart() {
    spriteRend = getComponent<tvx::SpriteRenderer>();
    if (const tvx::SpriteRenderer* s = spriteRend.get()) defaultSprite = s->sprite;
}

void HealthScore::laserDamage(int damage) {
    health -= damage;
    onEnemyTakeDamage.invoke();
}

void HealthScore::hit(bool was) {
    onEnemyTakeDamage.invoke();
    hited = was;
}

bool HealthScore::wasHit() {
    onEnemyTakeDamage.invoke();
    return hited;
}

void HealthScore::onContact(const tvx::Collision& collision) {
    const tvx::Object* other = collision.other.get();
    if (!other) return;
    if (other->compareTag(bulletsTag)) bulletHit();
    if (other->compareTag(kMissileTag)) {
        health -= kMissileDamage;
        onEnemyTakeDamage.invoke();
    }
}

void HealthScore::bulletHit() {
    // The damage follows the weapon the player holds, not the bullet.
    const GameManager* gm = GameManager::_gameManager.get();
    const int* selection = gm ? selectedWeaponIndex(*gm) : nullptr;
    if (!selection) {
        tvx::log::info("No Weapon Selection attached in GameManger.");
    } else if (*selection < 0 || size_t(*selection) >= gm->WeaponsDamage.size()) {
        tvx::log::info("no Damage for selected Weapon!");
    } else {
        health -= gm->WeaponsDamage[size_t(*selection)];
        onEnemyTakeDamage.invoke();
    }
    if (enableFlash) startRoutine(FlashImpactFlash());
}

tvx::Routine HealthScore::FlashImpactFlash() {
    tvx::SpriteRenderer* sprite = spriteRend.get();
    if (!sprite) co_return;
    sprite->sprite = muzzleFlash;
    for (int i = 0; i < framesToFlash; ++i)
        co_await tvx::nextFrame();
    if ((sprite = spriteRend.get())) sprite->sprite = defaultSprite;
}

void HealthScore::onUpdate() {
    if (health > 0 || object().destroyPending()) return;
    Expl();
    Die();
}

void HealthScore::Expl() {
    const tvx::Object* explosion = boom.get();
    if (!explosion) {
        tvx::log::info("HealthScore: \"" + object().name() + "\" has no boom; it dies without an explosion.");
        return;
    }
    tvx::instantiate(*explosion, object().position(), explosion->rotation());
}

void HealthScore::Die() {
    ScoreManager::score = tvx::maths::addSaturated(ScoreManager::score, scoreValue);
    ++ScoreManager::enemiesKilled;
    const float roll = tvx::Random::range(0.0f, 100.0f);
    onEnemyDie.invoke();
    if (CartridgeChance > roll) {
        // Drops land up and to the right of the enemy, never left or below.
        for (const tvx::Ref<tvx::Object>& cartridge : cartridges) {
            const float dx = tvx::Random::range(1.0f, 4.0f);
            const float dy = tvx::Random::range(1.0f, 3.0f);
            if (const tvx::Object* t = cartridge.get())
                tvx::instantiate(*t, object().position() + glm::vec3(dx, dy, 0), object().rotation());
        }
    }
    if (GameManager* gm = GameManager::_gameManager.get()) {
        leave(gm->Enemies, &object());
        leave(gm->enemiesPositions, &object());
        leave(gm->activeEnemies, &object());
        leave(gm->pursuitingEnemies, &object());
    }
    tvx::destroy(&object());
}

} // namespace Tolvex
