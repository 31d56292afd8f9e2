#pragma once
// The camera's follow: it chases a point ahead of the player (toward the
// pointer, or the way the movement stick points), zooms out as the player
// speeds up, keeps the view inside the level, and publishes the level
// rectangle that the player is clamped to.
//
// On a screen of known density (Screen::dpi(): Android, --phone, --dpi) both
// camera sizes are scaled by viewScale() (player/ViewScale.h), so the player
// stands at least 6 mm tall; without one they are the scene's, exactly.
//
// It moves in each physics step or after all per-frame work (updateOptions).
// The follow sets the camera's world position; the shakes (CameraShake on the
// holder above it) move the holder, and the follow pulls the view back.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "level/LevelGeneration.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"

namespace Tolvex {

enum updateOpt : int32_t { PhysicsStep = 0, AfterFrame = 1 };
BOOST_DESCRIBE_ENUM(updateOpt, PhysicsStep, AfterFrame)

// Extra margins, world units, kept inside the level rectangle on each side.
// Entry 0 of CameraMovement::bounds serves random-walk levels, entry 1 cellular ones.
struct _bounds {
    std::string name; // label only
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};
BOOST_DESCRIBE_STRUCT(_bounds, (), (name, minX, minY, maxX, maxY))

class CameraMovement : public tvx::Component {
  public:
    updateOpt updateOptions = PhysicsStep;
    float offset = 0;               // look-ahead distance, world units; 0 turns it off
    glm::vec3 playerPosition{0.0f}; // the point the camera chases (computed)
    float offsetSmoothing = 0;      // follow rate: fraction of the distance covered per second
    float maxCameraSize = 0;        // view half-height at or above the cut-off speed
    float minCameraSize = 0;        // view half-height at rest
    float smoothValue = 0;          // zoom rate: fraction of the size change covered per second
    float cutOff = 0;               // player speed (world units per second) that reaches maxCameraSize
    tvx::Ref<tvx::Camera> _camera;
    std::vector<_bounds> bounds;
    int boundsOffsetIndex = 0;
    float h = 0, v = 0;           // current look-ahead direction
    tvx::Ref<tvx::RigidBody> rig; // the player's body: the speed source
    float scrW = 0, scrH = 0;     // half-width and half-height of the view, world units
    glm::vec2 direction{0.0f};    // player to pointer (keyboard mode)
    tvx::Ref<LevelGeneration> levelMaker;
    tvx::Ref<tvx::Object> player;
    // The level rectangle for the player's clamp: x max x, y min y, z max y, w min x.
    glm::vec4 bounderies{0.0f};

    void onStart() override;
    void onFixedUpdate() override;
    void onLateUpdate() override;

    // One move over t seconds.
    void Move(float t);
    // False until a move has written `bounderies` from a built level.
    bool boundsPublished() const { return boundsPublished_; }

    BOOST_DESCRIBE_CLASS(CameraMovement, (tvx::Component),
                         (updateOptions, offset, playerPosition, offsetSmoothing, maxCameraSize,
                          minCameraSize, smoothValue, cutOff, _camera, bounds, boundsOffsetIndex, h, v, rig,
                          scrW, scrH, direction, levelMaker, player, bounderies),
                         (), ())

  private:
    void lookAhead(glm::vec3 playerPos);
    bool boundsPublished_ = false;
    bool missingBoundsLogged_ = false;
};

} // namespace Tolvex
