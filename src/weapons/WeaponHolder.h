#pragma once
// The mount that carries the player's weapons, on a child of the player; the
// weapons sit on its children and fire along their own local up axis, so
// turning the mount aims them all. Each frame it finds enemies inside its
// aiming ring, keeps a target by aim mode (nearest, random, or cycled by two
// keys), glides the sight onto it (or puts it on the pointer), turns toward it,
// mirrors and layers the weapon sprite with the player, and tells the player's
// movement what it aims at.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include "core/Aim.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiRect.h"
#include "weapons/HasSortingLayerName.h"
#include "weapons/ShootMode.h"

namespace Tolvex {

class CameraMovement;
class GameManager;
class PlayerMovement;

class weaponHolder : public tvx::Component {
  public:
    // The sight is parked this far above the mount while nothing is targeted.
    static constexpr float kParkHeight = 300.0f;
    // With touch aiming (no pointer) the sight sits this far ahead of the mount.
    static constexpr float kTouchSightDistance = 56.0f;
    // Colliders the auto-fire's line of sight looks through for cover, nearest first.
    static constexpr int kCoverHits = 8;
    // Auto-fire waits until the gun points this close to the target (degrees),
    // so the sight's glide onto a new target sprays no shots along the way.
    static constexpr float kAutoFireAim = 15.0f;
    // The text fields that hold sorting-layer names (for scene tools).
    static const HasSortingLayerName& sortingLayerFields();

    // --- designer fields -------------------------------------------------------
    ShootMode shootMode = burst;
    Aim AIMMode = Aim::none;
    tvx::Ref<tvx::Object> sight;
    float smoothValue = 0; // fraction of the way to the target per second
    float minDistance = 0; // aiming ring, world units, both bounds inclusive
    float maxDistance = 0;
    float delay = 0;            // seconds between target searches
    std::string nextTarget;     // key names (Manual mode)
    std::string previousTarget; //
    std::string foregroundLayer;
    std::string backgroundLayer;
    int32_t index = 0; // the current target in nearestEnemies (Manual mode)
    // What hides a target from auto-fire: objects with this tag (the wall
    // map) on these layers; shells, bullets and crates in the way do not.
    int coverLayers = 1;
    std::string coverTag = "Walls";

    // --- run time ----------------------------------------------------------------
    tvx::Ref<tvx::SpriteRenderer> spr;
    bool mobile = false;
    tvx::Ref<tvx::UiRect> rt;
    tvx::Ref<tvx::Object> player;
    float nextFire = 0; // time of the next target search
    tvx::Ref<tvx::Object> tempTarget;
    std::vector<tvx::Ref<tvx::Object>> nearestEnemies;
    glm::vec3 pointer{0.0f}; // where the sight was at the end of the last frame with a target
    tvx::Ref<PlayerMovement> weap;
    tvx::Ref<CameraMovement> _cameraMovement;
    // The weapon in hand pulls its own trigger at the target (the player's
    // auto-fire preference, put here as the level wakes).
    bool autoFire = false;

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    // The game manager's enemy positions, the list itself (empty without a manager).
    const std::vector<tvx::Ref<tvx::Object>>& enemies() const;

    void FindEnemiesInRange(float min, float max);
    tvx::Object* FindClosestEnemy(float min, float max);
    tvx::Object* FindRandomEnemy(float min, float max);
    void ChooseNextTarget();
    void ChoosePreviousTarget();
    void FaceTarget();
    // Whether auto-fire holds the trigger for a weapon whose shots go `reach`
    // world units: it is on, an aim mode keeps a target, the mount points at
    // it (within kAutoFireAim), and it is within reach with no cover
    // (`coverLayers`, `coverTag`) between.
    bool autoFireAt(float reach) const;

    BOOST_DESCRIBE_CLASS(weaponHolder, (tvx::Component),
                         (shootMode, AIMMode, sight, smoothValue, minDistance, maxDistance, delay, nextTarget,
                          previousTarget, foregroundLayer, backgroundLayer, index, coverLayers, coverTag, spr,
                          mobile, rt, player, nextFire, tempTarget, nearestEnemies, pointer, weap,
                          _cameraMovement, autoFire, ChooseNextTarget, ChoosePreviousTarget, FaceTarget),
                         (), ())

  private:
    void handToMovement();
    void faceDirection(float dx, float dy);
    void copyPlayerFlip();
    void setLayer(bool behind);
    void manualStep();
    void automaticStep(bool closest);
    void sightStep();
    void followAimDevice();
    void turnWithAimingStick();
    tvx::Ref<GameManager> manager_;
    // Which aims in the `none` mode: the mouse once it has moved (or been
    // pressed), the controller's right stick once it is pushed, whichever did
    // so last. Until the mouse aims, the sight rides ahead of the gun, so a
    // controller player never finds it parked over the player.
    bool mouseAims_ = false;
    std::optional<glm::vec2> lastMouse_;
};

} // namespace Tolvex
