#include "player/PlayerHealth.h"

#include "platform/Collision.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "player/Haptics.h"

void PlayerHealth::onStart() {
    health = startHealth;
}

void PlayerHealth::showHealth() {
    // The image clamps the fraction, so overhealing shows a full bar.
    if (tvx::Image* bar = HealthImage.get())
        bar->setFillAmount(startHealth != 0 ? health / startHealth : 0.0f);
}

void PlayerHealth::takeDamage(double amount, const Tolvex::DamageSource&) {
    if (amount > 0) Tolvex::Haptics::ask(Tolvex::Haptics::hurt);
    health -= static_cast<float>(amount);
    showHealth();
    playerEvents.onPlayerDeacreaseHealth.invoke();
}

void PlayerHealth::laserDamage(float damage) {
    takeDamage(damage, {});
}

void PlayerHealth::onContact(const tvx::Collision& collision) {
    const tvx::Object* other = collision.other.get();
    if (!other || !other->compareTag(enemyBulletTag)) return;
    playerEvents.onPlayerDeacreaseHealth.invoke();
    Tolvex::Haptics::ask(Tolvex::Haptics::hurt);
    health -= 1;
    showHealth();
}

void PlayerHealth::GetMoreHealth(int healthValue) {
    health += float(healthValue);
    showHealth();
    playerEvents.onPlayerEncreaseHealth.invoke();
}

void PlayerHealth::GetMoreStartHealth(int healthValue) {
    startHealth += float(healthValue);
}

void PlayerHealth::onUpdate() {
    if (health <= 0) deathStep();
    showHealth();
}

void PlayerHealth::deathStep() {
    playerEvents.onPlayerDies.invoke();
    if (tvx::Object* text = DeathText.get())
        text->setActive(true);
    else
        tvx::log::info("Put 'Death Text' gameobject to 'PlayerHealth'");
    // Physics keeps its rate relative to the slowed game.
    tvx::Time::setTimeScale(kDeathTimeScale);
    tvx::Time::setFixedDeltaTime(kDeathTimeScale * kNormalFixedStep);
    invoke("LoadScene", kReloadDelay);
}

void PlayerHealth::LoadScene() {
    tvx::Time::setTimeScale(1.0f);
    tvx::Time::setFixedDeltaTime(kNormalFixedStep);
    tvx::SceneManager::loadScene(sceneNumber);
}
