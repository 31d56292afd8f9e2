#pragma once
// What being hurt looks and sounds like, on the player beside its
// PlayerHealth, which tells it of every hit and of death. All of it is
// presentation: it draws no shared random number, moves nothing in the world
// and changes no health, so a replay plays the same with it or without.
//  - each hit: the sprite flashes white for `framesToFlash` frames (as an
//    enemy's does), the camera's picture kicks toward the hit's side by an
//    amount that grows with the damage, and the screen's edges pulse red,
//    brightest on that side (HurtOverlay);
//  - below `lowHealthFraction` of full health, alive: a heartbeat
//    (`onHeartbeat`, quicker as health falls) and, with each beat, the health
//    bar (its fill and the image it sits on) and the screen's rim throbbing;
//  - on death: the death burst (`deathBurst`) where the player stood, and the
//    body falling over in place of the player's sprites.
#include <optional>
#include <string>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "player/HurtOverlay.h"

class PlayerHealth;

class PlayerHurt : public tvx::Component {
  public:
    std::string flashSprite = "player_hit";
    int framesToFlash = 3;
    tvx::Ref<HurtOverlay> overlay; // the screen's red edges; none: no pulse
    // The kick in world units: kickBase + kickPerDamage x damage, at most kickMax.
    float kickBase = 1.5f;
    float kickPerDamage = 0.6f;
    float kickMax = 6.0f;
    // Damage that pulses the edges at full strength; less pulses them less.
    float fullPulseDamage = 6.0f;
    float lowHealthFraction = 0.25f;
    // Seconds between heartbeats at lowHealthFraction and near 0.
    float heartbeatSlow = 0.95f;
    float heartbeatFast = 0.55f;
    tvx::EventList onHeartbeat;
    tvx::Ref<tvx::Object> deathBurst; // left where the player dies
    float fallSeconds = 0.35f;        // the body's fall to the ground
    float deathKick = 8.0f;           // the picture's jolt at death, world units

    int hurtFlash = 0; // frames of the flash left

    // A hit of `damage`, from the world point `from` when known.
    void Hurt(float damage, std::optional<glm::vec2> from);
    // Every death step; the burst and the fall come on the first.
    void Died();
    // Health below lowHealthFraction of full (dead included).
    bool lowHealth() const;

    void onStart() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(PlayerHurt, (tvx::Component),
                         (flashSprite, framesToFlash, overlay, kickBase, kickPerDamage, kickMax,
                          fullPulseDamage, lowHealthFraction, heartbeatSlow, heartbeatFast, onHeartbeat,
                          deathBurst, fallSeconds, deathKick, hurtFlash),
                         (), ())

  private:
    void kick(glm::vec2 direction, float distance);
    void flash();
    void heartbeat();
    void fall();
    const PlayerHealth* health() const;

    tvx::Ref<tvx::SpriteRenderer> sprite_;
    std::string underneath_; // the sprite the flash covers
    bool flashing_ = false;
    float sinceBeat_ = 0;  // seconds since the last heartbeat
    bool beating_ = false; // low health was on last frame
    std::optional<glm::vec4> barColor_, backColor_;
    bool fallen_ = false;
    tvx::Ref<tvx::Object> body_; // the fallen body
    float fallTime_ = 0;
};
