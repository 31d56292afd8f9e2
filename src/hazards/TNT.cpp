/*
 * Contacts are filtered by tag and handed to takeDamage, which other dealers call directly, so
 * both share one path to flash and break. onStart must run first: it stores the renderer and
 * sprite that flashes use.
 */
#include "hazards/TNT.h"

#include <algorithm>

#include "core/DamageCarrier.h"
#include "hazards/PropsRecord.h"
#include "platform/Collision.h"

void TNT::onStart() {
    spriteRend = getComponent<tvx::SpriteRenderer>();
    if (tvx::SpriteRenderer* sprite = spriteRend.get()) defaultSprite = sprite->sprite;
}

bool TNT::counts(const std::string& tag) const {
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

void TNT::onContact(const tvx::Collision& collision) {
    // Already broken: the rest of this step's bullets find only debris to come.
    if (object().destroyPending()) return;
    const tvx::Object* other = collision.other.get();
    if (!other || !counts(other->tag())) return;
    const Tolvex::Damage* shot = Tolvex::carriedDamageOf(*other);
    takeDamage(kContactDamage, shot ? shot->source : Tolvex::DamageSource{});
}

void TNT::takeDamage(double amount, const Tolvex::DamageSource&) {
    // Direct calls skip onContact's check; without this one, a further hit could invoke onDestroy
    // twice.
    if (object().destroyPending()) return;
    // Health 2.5 under contact hits goes 1.5, 0.5, -0.5 and breaks on the third.
    health -= static_cast<float>(amount);
    onCollision.invoke();
    if (!flashSprite.empty()) startRoutine(FlashImpactFlash());
    if (health > 0) return;
    if (const tvx::Object* prefab = AnimationPrefab.get())
        tvx::instantiate(*prefab, object().position(), object().rotation());
    onDestroy.invoke();
    Tolvex::PropsRecord::broke(object());
    tvx::destroy(&object());
}

tvx::Routine TNT::FlashImpactFlash() {
    tvx::SpriteRenderer* sprite = spriteRend.get();
    if (!sprite) co_return;
    sprite->sprite = flashSprite;
    for (int i = 0; i < framesToFlash; ++i)
        co_await tvx::nextFrame();
    // Fetched again because the renderer may go during the wait; the sprite stored at start is
    // restored, so overlapping flashes still end on it.
    if ((sprite = spriteRend.get())) sprite->sprite = defaultSprite;
}
