#pragma once
// Walks the player: keyboard axes (or the controller's left stick) or the
// on-screen movement stick become a velocity at full speed in the pushed
// direction, applied each physics step. Keeps the player inside the level
// rectangle that the camera publishes, drives the walking animation, and turns
// the sprite left or right by the rule the weapon mount's aim mode picks.
//
// Input is read once per frame; the velocity is applied once per physics step.
#include <string>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "core/Aim.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiRect.h"

namespace Tolvex {

class CameraMovement;

struct PlayersMovementEvents {
    tvx::EventList onPlayerMove; // every physics step, and whenever Face turns the player
    tvx::EventList onPlayerFlip; // the facing turns of the physics step
};
BOOST_DESCRIBE_STRUCT(PlayersMovementEvents, (), (onPlayerMove, onPlayerFlip))

class PlayerMovement : public tvx::Component {
  public:
    // Only a direction this far right of straight up or down counts as facing right.
    static constexpr float kFaceThreshold = 0.3f;
    // Inputs shorter than this stand still.
    static constexpr float kDeadInput = 0.00001f;

    bool facingRight = true;
    float moveSpeed = 0;         // world units per second = moveSpeed x 100 x physics step length
    tvx::Ref<tvx::Object> sight; // set by the weapon mount: the aiming marker
    std::string verticalAxes = "Vertical";
    std::string horizontalAxes = "Horizontal";
    PlayersMovementEvents playerMovementEvents;
    tvx::Ref<tvx::RigidBody> rig;
    tvx::Ref<tvx::Animator> anim;
    bool mobile = false;
    glm::vec2 moveInput{0.0f};
    glm::vec2 moveVel{0.0f};  // before the step-length factor
    tvx::Ref<tvx::UiRect> rt; // the aiming stick's knob (GameManager::fRt)
    bool EnemyNear = false;   // written by the weapon mount every frame
    Aim AIMModes = Aim::none; // written by the weapon mount
    glm::vec3 pointer{0.0f};  // the aim point, written by the weapon mount
    tvx::Ref<tvx::SpriteRenderer> sprRend;
    float h = 0, v = 0;
    tvx::Ref<CameraMovement> _camM;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

    // Turns the sprite toward a world point; its z is ignored.
    void Face(glm::vec3 inputPos);
    void Animating(float h, float v);

    BOOST_DESCRIBE_CLASS(PlayerMovement, (tvx::Component),
                         (facingRight, moveSpeed, sight, verticalAxes, horizontalAxes, playerMovementEvents,
                          rig, anim, mobile, moveInput, moveVel, rt, EnemyNear, AIMModes, pointer, sprRend, h,
                          v, _camM),
                         (), ())

  private:
    void faceByAimMode();
    void turn(bool right);
    void showFacing(bool right);
    void clampToLevel();
};

} // namespace Tolvex
