#pragma once
// Shakes the camera on request. Two kinds run side by side:
//  - the simple shake jitters the world position by a random offset inside a
//    circle every frame for a while (ShakeCamera);
//  - the damped shake swings the local position to and fro with a strength
//    that decays along DampingCurve (StartShake).
// Neither puts the camera back: the follow movement pulls it home.
#include <boost/describe.hpp>
#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace Tolvex {

// What a weapon asks for on each shot.
enum ShakeType { none = 0, simpleShake = 1, sineShake = 2 };
BOOST_DESCRIBE_ENUM(ShakeType, none, simpleShake, sineShake)

// A weapon's simple-shake settings.
struct oldShakeOptions {
    float shakePower = 0;    // jitter radius, world units
    float shakeDuration = 0; // seconds
};
BOOST_DESCRIBE_STRUCT(oldShakeOptions, (), (shakePower, shakeDuration))

class CameraShake : public tvx::Component {
  public:
    // Off (a player preference): shake requests are ignored.
    static inline bool shakeOn = true;
    // One damped shake.
    struct Properties {
        float angle = 0;          // direction of the first swing, degrees (0 = +x, counter-clockwise)
        float strength = 0;       // swing length at full strength, world units
        float maxSpeed = 0;       // swing speed at full strength, world units per second
        float minSpeed = 0;       // swing speed when fully damped
        float duration = 0;       // seconds until the strength reaches zero
        float noisePercent = 0;   // 0..1: random turn of each swing (1 = up to +-90 degrees)
        float dampingPercent = 0; // 0..1: shape of the decay (see DampingCurve)
    };

    float shakeTimer = -0.1f; // seconds left of the simple shake; negative: none
    float shakeAmount = 0;    // jitter radius of the simple shake, world units

    // A kick's length in real seconds: it jumps out at once and eases home.
    static constexpr float kKickSeconds = 0.18f;

    // Starts or restarts the simple shake.
    void ShakeCamera(float shakepwr, float shakeDur);
    // Kicks the picture `distance` world units along `direction` (made unit
    // length; none kicks straight down) and eases it back. Unlike the shakes it
    // moves only what is drawn (Camera::pictureOffset), draws no random
    // number and moves nothing in the world, so it changes no aim and no replay.
    // A new kick replaces a weaker one still running.
    void Kick(glm::vec2 direction, float distance);
    // The picture's offset of the kick now (zero when none runs).
    glm::vec2 kickOffset() const;
    // Replaces any running damped shake with a new one; its first step runs now.
    void StartShake(const Properties& properties);
    bool dampedShakeRunning() const;

    // Strength left at completion x (0..1): 1 at the start, 0 at the end. A low
    // dampingPercent keeps the strength longer, a high one drops it quickly.
    static float DampingCurve(float x, float dampingPercent);

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(CameraShake, (tvx::Component), (shakeTimer, shakeAmount, ShakeCamera), (), ())

  private:
    tvx::Routine dampedShake(Properties p);
    void updateKick();
    tvx::RoutineId shakeRoutine_ = 0;
    bool shaking_ = false;
    glm::vec2 kick_{0.0f, 0.0f}; // at full strength
    float kickLeft_ = 0;         // seconds
};

// In the namespace, where lookup by argument finds it for the nested record
// (a weapon's sineShakeSettings field reads and writes through it).
BOOST_DESCRIBE_STRUCT(CameraShake::Properties, (),
                      (angle, strength, maxSpeed, minSpeed, duration, noisePercent, dampingPercent))

} // namespace Tolvex
