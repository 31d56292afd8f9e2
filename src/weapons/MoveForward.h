#pragma once
// Flies a bullet straight along its local up axis each physics step, shows
// the muzzle-flash sprite for its first frames after each switch-on, and
// switches the bullet off after its lifetime, which returns it to its pool.
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "core/ShotReach.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/SpriteRenderer.h"

class MoveForward : public tvx::Component, public Tolvex::ShotReach {
  public:
    float maxSpeed = 5; // world units per second
    bool enableFlash = true;
    std::string muzzleFlash; // sprite name
    int32_t framesToFlash = 3;
    float destroyTime = 3; // seconds
    bool addForce = true;  // move in each physics step
    tvx::EventList onBulletMovement;
    tvx::Ref<tvx::SpriteRenderer> spriteRend;
    std::string defaultSprite;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onFixedUpdate() override;

    // Switches the bullet off (the delayed call after destroyTime).
    void destroy();
    // Shows the flash sprite for framesToFlash frames.
    void FlashMuzzleFlash();
    float flightReach() const override { return maxSpeed * destroyTime; }

    BOOST_DESCRIBE_CLASS(MoveForward, (tvx::Component),
                         (maxSpeed, enableFlash, muzzleFlash, framesToFlash, destroyTime, addForce,
                          onBulletMovement, spriteRend, defaultSprite, destroy, FlashMuzzleFlash),
                         (), ())

  private:
    // The flash is a frame count rather than a routine: a routine's frame is
    // allocated on each start, and bullets start one per shot.
    bool flashing_ = false;
    uint64_t flashEndFrame_ = 0;
    void endFlash();
};
