#include "enemies/HealthScore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/DamageCarrier.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "platform/Collision.h"
#include "platform/Display.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Random.h"
#include "player/Haptics.h"
#include "weapons/GunDamage.h"

namespace Tolvex {

namespace {

// Removes each entry that refers to the object, duplicates included, and does nothing when there
// is none, so an enemy need not be in every list.
void leave(std::vector<tvx::Ref<tvx::Object>>& list, const tvx::Object* o) {
    std::erase_if(list, [o](const tvx::Ref<tvx::Object>& e) { return e.get() == o; });
}

// The dealers' damage against enemies is whole, and arrives exactly so. A
// fraction (a float dealer set against an enemy) is cut toward zero; what lies
// beyond the integers stops at their ends.
int wholeDamage(double amount) {
    if (std::isnan(amount)) return 0;
    return static_cast<int>(
        std::clamp(amount, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

} // namespace

void HealthScore::onStart() {
    spriteRend = getComponent<tvx::SpriteRenderer>();
    // Remembered before any flash, because the flash overwrites the renderer's sprite.
    if (const tvx::SpriteRenderer* s = spriteRend.get()) defaultSprite = s->sprite;
}

void HealthScore::takeDamage(double amount, const DamageSource& source) {
    lastHitByEnemy_ = source.firedBy == "Enemy";
    // A prefab may hold any whole damage and any health: the sum stops at the
    // integers' ends instead of wrapping round.
    health = tvx::maths::addSaturated(health, -static_cast<long long>(wholeDamage(amount)));
    onEnemyTakeDamage.invoke();
}

void HealthScore::laserDamage(int damage) {
    takeDamage(damage, {});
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
    const bool bullet = other->compareTag(bulletsTag);
    const bool missile = other->compareTag(kMissileTag);
    if (!bullet && !missile) return;
    const Damage* carried = carriedDamageOf(*other);
    // A shot deals what it was given as it left its gun; one that no gun fired
    // is priced now: a bullet by the weapon in hand, a missile at its fixed damage.
    if (bullet) bulletHit(carried ? *carried : gunShotDamageNow());
    if (missile) {
        const Damage shot = carried ? *carried : missileDamageNow();
        if (!shot.unpriced) takeDamage(shot.amount, shot.source);
    }
}

void HealthScore::bulletHit(const Damage& shot) {
    if (shot.unpriced)
        tvx::log::info(shot.unpriced);
    else
        takeDamage(shot.amount, shot.source);
    if (enableFlash) startRoutine(FlashImpactFlash());
}

tvx::Routine HealthScore::FlashImpactFlash() {
    tvx::SpriteRenderer* sprite = spriteRend.get();
    if (!sprite) co_return;
    sprite->sprite = muzzleFlash;
    for (int i = 0; i < framesToFlash; ++i)
        co_await tvx::nextFrame();
    // The renderer is fetched again because it may have gone during the wait. The sprite put back
    // is the one stored at start, so a flash that begins during another cannot take the flash
    // sprite for the normal one.
    if ((sprite = spriteRend.get())) sprite->sprite = defaultSprite;
}

void HealthScore::onUpdate() {
    if (health > 0 || object().destroyPending()) return;
    if (!lastHitByEnemy_) {
        Haptics::ask(Haptics::kill); // before its burst, which is part of the kill
        showKill();
    }
    Expl();
    Die();
}

void HealthScore::showKill() const {
    tvx::Display* display = tvx::Display::current();
    if (!display) return;
    // The frame held is this one, the burst and the pop in it.
    display->flashAt(glm::vec2(object().position()), kKillFlashRadius, {1.0f, 0.95f, 0.85f, 0.9f},
                     kKillFlashFrames);
    display->holdPicture(kHitStopFrames);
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
