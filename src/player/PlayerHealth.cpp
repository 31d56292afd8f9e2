/*
 * Keeps the player's health, shows it on a bar and a number, and turns zero or less into a slowed
 * game followed by a scene load. Damage and healing change the value at once, but death is decided
 * only in onUpdate, so healing that arrives before the next update can still prevent it. LoadScene
 * undoes the slowed clock that deathStep sets.
 */
#include "player/PlayerHealth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Collision.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "player/Haptics.h"
#include "player/PlayerHurt.h"

void PlayerHealth::onStart() {
    health = startHealth;
}

// The number is capped before the cast, since converting a float outside int's range is undefined.
void PlayerHealth::showHealth() {
    // The image clamps the fraction, so overhealing shows a full bar.
    if (tvx::Image* bar = HealthImage.get())
        bar->setFillAmount(startHealth != 0 ? health / startHealth : 0.0f);
    // Whole points, rounded up: a sliver of health left reads 1, not 0, and
    // only death reads 0.
    const int number = health > 0 ? int(std::min(std::ceil(health), 1e6f)) : 0;
    // The string is rebuilt only when the whole number changes: 41.7 falling to 41.2 shows 42 both
    // times.
    if (tvx::Text* text = HealthText.get(); text && number != shownNumber_) {
        text->text = std::to_string(number);
        shownNumber_ = number;
    }
}

void PlayerHealth::feelHurt(float damage, std::optional<glm::vec2> from) {
    if (auto* hurt = getComponent<PlayerHurt>()) hurt->Hurt(damage, from);
}

void PlayerHealth::takeDamage(double amount, const Tolvex::DamageSource& source) {
    // An amount of 0 asks for no vibration, but the event and the hurt effect still run.
    if (amount > 0) Tolvex::Haptics::ask(Tolvex::Haptics::hurt);
    health -= static_cast<float>(amount);
    showHealth();
    playerEvents.onPlayerDeacreaseHealth.invoke();
    feelHurt(static_cast<float>(amount), source.from);
}

void PlayerHealth::laserDamage(float damage) {
    takeDamage(damage, {});
}

void PlayerHealth::onContact(const tvx::Collision& collision) {
    const tvx::Object* other = collision.other.get();
    if (!other || !other->compareTag(enemyBulletTag)) return;
    // Listeners run here before the point is taken off, so they still see the old health; in
    // takeDamage they see the new one.
    playerEvents.onPlayerDeacreaseHealth.invoke();
    Tolvex::Haptics::ask(Tolvex::Haptics::hurt);
    health -= 1;
    showHealth();
    feelHurt(1.0f, glm::vec2(other->position()));
}

void PlayerHealth::GetMoreHealth(int healthValue) {
    health += float(healthValue);
    showHealth();
    playerEvents.onPlayerEncreaseHealth.invoke();
}

void PlayerHealth::GetMoreStartHealth(int healthValue) {
    // Current health stays put, so the bar's share shrinks: 50 of 100 becomes 50 of 125, or 0.4,
    // at the next refresh.
    startHealth += float(healthValue);
}

void PlayerHealth::onUpdate() {
    if (health <= 0) deathStep();
    showHealth();
}

void PlayerHealth::deathStep() {
    playerEvents.onPlayerDies.invoke();
    if (auto* hurt = getComponent<PlayerHurt>()) hurt->Died();
    if (tvx::Object* text = DeathText.get())
        text->setActive(true);
    else
        tvx::log::info("Put 'Death Text' gameobject to 'PlayerHealth'");
    // Physics keeps its rate relative to the slowed game.
    tvx::Time::setTimeScale(kDeathTimeScale);
    tvx::Time::setFixedDeltaTime(kDeathTimeScale * kNormalFixedStep);
    // The method is named by a string, so renaming LoadScene means changing it here too.
    invoke("LoadScene", kReloadDelay);
}

void PlayerHealth::LoadScene() {
    tvx::Time::setTimeScale(1.0f);
    tvx::Time::setFixedDeltaTime(kNormalFixedStep);
    tvx::SceneManager::loadScene(sceneNumber);
}
