#pragma once
// The player's health: a fill bar with the number on it, damage from enemy bullets (1 each) and from
// every other source through takeDamage, the one way to be hurt
// (core/DamageReceiver.h), healing from pickups, and death.
//
// Death is noticed in the player's next frame, so every hit of one physics
// step counts. A dead player shows the death text, runs the game at half
// speed and reloads `sceneNumber` one second of game time later. The death
// step repeats every frame while health stays at or below 0; the first of the
// delayed loads that comes due changes the scene, and the rest go with it.
#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "core/DamageReceiver.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"

class PlayerHealth : public tvx::Component, public Tolvex::DamageReceiver {
  public:
    struct PlayerEvents {
        tvx::EventList onPlayerDeacreaseHealth;
        tvx::EventList onPlayerEncreaseHealth;
        tvx::EventList onPlayerDies;
    };

    // Game speed and physics step while the player lies dead.
    static constexpr float kDeathTimeScale = 0.5f;
    static constexpr float kNormalFixedStep = 0.02f;
    // Game seconds from the first death step to the reload.
    static constexpr float kReloadDelay = 1.0f;

    float startHealth = 100; // full health; the bar shows health / startHealth
    tvx::Ref<tvx::Image> HealthImage;
    tvx::Ref<tvx::Text> HealthText; // the health as a number on the bar; optional
    tvx::Ref<tvx::Object> DeathText;
    int sceneNumber = 0; // loaded after death
    PlayerEvents playerEvents;
    float health = 100; // may go below 0 and above startHealth
    std::string enemyBulletTag = "EnemyBullet";

    // Damage from any source but enemy bullets (lasers, bolts, grenades, ...),
    // taken as a float.
    void takeDamage(double amount, const Tolvex::DamageSource& source) override;
    // The same, by name, for scene data and messages.
    void laserDamage(float damage);
    void GetMoreHealth(int healthValue);
    void GetMoreStartHealth(int healthValue);
    // The delayed end of the death step.
    void LoadScene();

    bool dead() const { return health <= 0; }

    void onStart() override;
    void onUpdate() override;
    // Each enemy bullet costs exactly 1, whatever the bullet.
    void onContact(const tvx::Collision& collision) override;

    BOOST_DESCRIBE_CLASS(PlayerHealth, (tvx::Component),
                         (startHealth, HealthImage, HealthText, DeathText, sceneNumber, playerEvents, health,
                          enemyBulletTag, laserDamage, GetMoreHealth, GetMoreStartHealth, LoadScene),
                         (), ())

  private:
    void showHealth();
    void deathStep();
    // What every hit shows (PlayerHurt, when the player has one).
    void feelHurt(float damage, std::optional<glm::vec2> from);
    int shownNumber_ = -1;
};

BOOST_DESCRIBE_STRUCT(PlayerHealth::PlayerEvents, (),
                      (onPlayerDeacreaseHealth, onPlayerEncreaseHealth, onPlayerDies))
