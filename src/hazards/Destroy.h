#pragma once
// A toolbox for destruction objects (an explosion, a broken crate): scene data
// calls its operations from event lists to spawn particles or a trigger, show
// the money a break is worth, shake the camera and take the object away. No
// game code calls them.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace Tolvex {

class Destroy : public tvx::Component {
  public:
    // The simple shake each CameraShake call asks of the main camera.
    static constexpr float kShakeDuration = 0.4f; // seconds
    static constexpr float kShakeAmount = 0.8f;   // world units

    tvx::Ref<tvx::Object> Particles;
    tvx::Ref<tvx::Object> Trigger;
    tvx::Ref<tvx::Object> MoneyText; // a floating text, shown under the game manager's textCanvas
    int Money = 0;                   // what the money text reads

    void CameraShake();
    void ActivateText();
    void Dest();
    void DestroyWithoutScreenShake();
    void DisableGameObject();
    void activate();
    void activateTrigger();
    // Bound by older destruction objects; the particles now play by themselves.
    void activateParticles();

    BOOST_DESCRIBE_CLASS(Destroy, (tvx::Component),
                         (Particles, Trigger, MoneyText, Money, CameraShake, ActivateText, Dest,
                          DestroyWithoutScreenShake, DisableGameObject, activate, activateTrigger,
                          activateParticles),
                         (), ())

  private:
    void spawnHere(const tvx::Object& original);
};

} // namespace Tolvex
