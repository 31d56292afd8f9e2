/*
 * Aims the weapon mount, picks its target and moves the sight. On each update the mount turns by
 * the pointer, a stick or a target, depending on AIMMode, and sightStep comes last. The searches
 * fill nearestEnemies, a step picks tempTarget from it, and both the sight and autoFireAt, which
 * weapons ask, read that target. The sight glides to the target and leaves its position in
 * `pointer`, which FaceTarget turns to on the next update. nextFire is here the time of the next
 * enemy search, not of a shot.
 */
#include "weapons/WeaponHolder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "player/CameraMovement.h"
#include "player/MousePointer.h"
#include "player/PlayerMovement.h"
#include "player/VirtualJoystick2.h"

namespace Tolvex {

namespace {

constexpr float kRadToDeg = 57.29578f;

// Left squared so that range and nearest checks need no square root; callers square their limits
// instead.
float squaredDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The pointer as a world point in the plane, when the mouse has shown up.
bool pointerWorld(glm::vec3& out) {
    tvx::Camera* cam = tvx::Camera::main();
    const auto mouse = MousePointer::screenPoint();
    if (!cam || !mouse) return false;
    out = cam->screenToWorld(glm::vec3(*mouse, 0.0f));
    // The camera's depth is dropped, so the sight placed here lies in the plane of play.
    out.z = 0;
    return true;
}

} // namespace

const HasSortingLayerName& weaponHolder::sortingLayerFields() {
    static const HasSortingLayerName names{{"foregroundLayer", "backgroundLayer"}};
    return names;
}

// Without a manager this gives a shared empty list, so callers can loop or test for empty without
// a null check.
const std::vector<tvx::Ref<tvx::Object>>& weaponHolder::enemies() const {
    static const std::vector<tvx::Ref<tvx::Object>> none;
    GameManager* gm = manager_.get();
    return gm ? gm->enemiesPositions : none;
}

// Handed over on each switch-on, not just at the start, so a mount that is switched back on puts
// its own sight and aim mode into the movement again.
void weaponHolder::onEnable() {
    handToMovement();
}

void weaponHolder::onStart() {
    spr = getComponent<tvx::SpriteRenderer>();
    mobile = tvx::Device::isMobile() ? true : GameManager::Mobile;
    rt = GameManager::fRt;
    player = GameManager::_player;
    manager_ = GameManager::_gameManager;
    CameraMovement* follow = nullptr;
    if (GameManager* gm = manager_.get())
        if (tvx::Object* holder = gm->mainCamera.get())
            follow = holder->getComponentInChildren<CameraMovement>();
    _cameraMovement = follow;
    if (!follow) tvx::log::info("Please insert camera holder  in Gamemanager component!");
    handToMovement();
}

void weaponHolder::handToMovement() {
    PlayerMovement* m = object().getComponentInParent<PlayerMovement>();
    weap = m;
    if (!m) return;
    m->sight = sight;
    m->AIMModes = AIMMode;
}

void weaponHolder::FindEnemiesInRange(float min, float max) {
    // Cleared rather than replaced: the list keeps its room, so searching
    // during play allocates nothing once it has held the most enemies in range.
    nearestEnemies.clear();
    const auto& all = enemies();
    if (all.empty()) return;
    const glm::vec3 here = object().position();
    // Limits are squared to match d2 and both ends count: for 2 to 10, squared distances from 4 to
    // 100 pass.
    const float lo = min * min, hi = max * max;
    for (const tvx::Ref<tvx::Object>& e : all) {
        tvx::Object* o = e.get();
        if (!o) continue;
        const float d2 = squaredDistance(o->position(), here);
        if (d2 >= lo && d2 <= hi) nearestEnemies.push_back(e);
    }
}

// Also leaves nearestEnemies filled, which automaticStep relies on to tell whether others are in
// range.
tvx::Object* weaponHolder::FindClosestEnemy(float min, float max) {
    FindEnemiesInRange(min, max);
    const glm::vec3 here = object().position();
    float best = std::numeric_limits<float>::infinity();
    tvx::Object* chosen = nullptr;
    for (const tvx::Ref<tvx::Object>& e : nearestEnemies) {
        tvx::Object* o = e.get();
        if (!o) continue;
        const float d2 = squaredDistance(o->position(), here);
        if (d2 < best) { // strictly: ties go to the earliest in the list
            best = d2;
            chosen = o;
        }
    }
    return chosen;
}

tvx::Object* weaponHolder::FindRandomEnemy(float min, float max) {
    FindEnemiesInRange(min, max);
    if (enemies().empty() || nearestEnemies.empty()) return nullptr;
    return nearestEnemies[size_t(tvx::Random::range(0, int(nearestEnemies.size())))].get();
}

void weaponHolder::ChooseNextTarget() {
    const int count = int(nearestEnemies.size());
    // Wraps at the end: with 3 enemies the index goes 0, 1, 2, 0. An index left too high by a
    // shrunken list also goes to 0.
    index = index < count - 1 ? index + 1 : 0;
}

void weaponHolder::ChoosePreviousTarget() {
    const int count = int(nearestEnemies.size());
    // Wraps from 0 to the last one. On an empty list this gives -1, which manualStep brings back
    // to 0 once there are enemies.
    index = index <= 0 ? count - 1 : index - 1;
}

void weaponHolder::faceDirection(float dx, float dy) {
    // atan2 measures from the x axis while the mount points along its up axis, hence the 90
    // degrees off: straight up (0, 1) gives 0, right (1, 0) gives -90.
    object().setAngle(std::atan2(dy, dx) * kRadToDeg - 90.0f);
}

// Turns to the smoothed sight, not to the target itself, so the mount swings over together with
// the sight.
void weaponHolder::FaceTarget() {
    const glm::vec3 p = object().position();
    faceDirection(pointer.x - p.x, pointer.y - p.y);
}

bool weaponHolder::autoFireAt(float reach) const {
    if (!autoFire || AIMMode == Aim::none) return false;
    const tvx::Object* t = tempTarget.get();
    // The searches do not look at whether an enemy is switched on, so a target switched off is
    // turned down here.
    if (!t || !t->activeInScene()) return false;
    const glm::vec3 from = object().position(), to = t->position();
    const float d2 = squaredDistance(from, to);
    if (d2 > reach * reach) return false;
    const glm::vec3 up = object().up();
    const float along = up.x * (to.x - from.x) + up.y * (to.y - from.y);
    static const float cosAim = std::cos(kAutoFireAim / kRadToDeg);
    // Compares cosines without dividing: `along` is the distance times the cosine of the angle off
    // the barrel. With a unit up axis, a target 5 away and 3 along it has a cosine of 0.6. A
    // target exactly on the mount has no direction and passes.
    if (d2 > 0 && along < cosAim * std::sqrt(d2) * std::hypot(up.x, up.y)) return false;
    // A target behind rock is not shot at: the shots would only chip the wall.
    std::array<tvx::RaycastHit, kCoverHits> hits;
    const int n =
        tvx::PhysicsWorld::get().linecastAll({from.x, from.y}, {to.x, to.y}, uint32_t(coverLayers), hits);
    for (int i = 0; i < n; ++i)
        if (const tvx::Object* o = hits[size_t(i)].object.get(); o && o->compareTag(coverTag)) return false;
    return true;
}

void weaponHolder::copyPlayerFlip() {
    tvx::SpriteRenderer* mine = spr.get();
    tvx::Object* p = player.get();
    if (!mine || !p) return;
    if (auto* theirs = p->getComponent<tvx::SpriteRenderer>()) mine->flipX = theirs->flipX;
}

void weaponHolder::setLayer(bool behind) {
    tvx::SpriteRenderer* mine = spr.get();
    if (!mine) return;
    const std::string& want = behind ? backgroundLayer : foregroundLayer;
    // Written only on a change, as this runs every frame and the name is a string.
    if (mine->sortingLayerName != want) mine->sortingLayerName = want;
}

void weaponHolder::manualStep() {
    const float now = float(tvx::Time::time());
    if (now > nextFire) {
        nextFire = now + delay;
        FindEnemiesInRange(minDistance, maxDistance);
    }
    if (nearestEnemies.empty()) return;
    const int count = int(nearestEnemies.size());
    // The list may have shrunk since the last frame, so the index is brought into range before the
    // keys move it and before it is used below.
    if (index > count - 1 || index < 0) ChooseNextTarget();
    if (!nextTarget.empty() && tvx::Input::getKeyDown(nextTarget)) ChooseNextTarget();
    if (!previousTarget.empty() && tvx::Input::getKeyDown(previousTarget)) ChoosePreviousTarget();
    if (tvx::Object* e = nearestEnemies[size_t(index)].get())
        tempTarget = e;
    else
        FindEnemiesInRange(minDistance, maxDistance);
}

void weaponHolder::automaticStep(bool closest) {
    const float now = float(tvx::Time::time());
    // Between searches the target is kept. In random mode each search draws afresh, so the target
    // can change while the old one is still in range.
    if (now > nextFire) {
        nextFire = now + delay;
        tempTarget =
            closest ? FindClosestEnemy(minDistance, maxDistance) : FindRandomEnemy(minDistance, maxDistance);
    }
    if (tempTarget)
        FaceTarget();
    else if (!nearestEnemies.empty())
        nextFire = 0; // the target is gone but others are in range: look again next frame
}

void weaponHolder::turnWithAimingStick() {
    const glm::vec3 d = VirtualJoystick2::InputDirection2;
    // A stick held exactly on an axis does not turn the mount.
    if (d.x != 0 && d.y != 0) faceDirection(d.x, d.y);
}

// Remembers which device was used last: a resting mouse does not take the aim back from the stick,
// only a moved one does. The mouse is tested second, so it wins when both move in one frame.
void weaponHolder::followAimDevice() {
    if (glm::length(tvx::Input::aimStick()) > 0.2f) mouseAims_ = false;
    const std::optional<glm::vec2> mouse = MousePointer::screenPoint();
    if (mouse && mouse != lastMouse_) mouseAims_ = true;
    lastMouse_ = mouse;
}

void weaponHolder::sightStep() {
    tvx::Object* s = sight.get();
    if (AIMMode == Aim::none) {
        glm::vec3 p;
        if (!s) return;
        // A touch screen has no pointer to aim at (a finger is on the stick),
        // nor has a controller: the sight rides ahead of the gun instead.
        if (!mobile && mouseAims_ && pointerWorld(p))
            s->setPosition(p);
        else
            s->setPosition(object().position() + object().up() * kTouchSightDistance);
        return;
    }
    PlayerMovement* m = weap.get();
    if (tvx::Object* t = tempTarget.get()) {
        if (s) {
            // Covers a share of the remaining way: at 0.02 s and a smoothValue of 5 the share is
            // 0.1, so a sight 10 units off moves 1. The clamp keeps a long frame from carrying it
            // past the target.
            const float f = std::clamp(tvx::Time::deltaTime() * smoothValue, 0.0f, 1.0f);
            const glm::vec3 from = s->position();
            s->setPosition(from + (t->position() - from) * f);
            pointer = s->position();
        }
        if (m) m->EnemyNear = true;
    } else {
        if (m) m->EnemyNear = false;
        // With no target the sight is parked above the mount; `pointer` keeps its last value.
        if (s) s->setPosition(object().position() + glm::vec3(0.0f, kParkHeight, 0.0f));
    }
    if (CameraMovement* c = _cameraMovement.get()) c->offset = 0;
}

void weaponHolder::onUpdate() {
    if (mobile) {
        if (tvx::UiRect* knob = rt.get()) setLayer(knob->position().y >= 80.0f);
        switch (AIMMode) {
        case Aim::none:
            turnWithAimingStick();
            break;
        case Aim::Manual:
            manualStep();
            break;
        case Aim::FindClosestTarget:
        case Aim::ChooseRandomTarget:
            copyPlayerFlip();
            automaticStep(AIMMode == Aim::FindClosestTarget);
            // With nothing to aim at, the thumb on the aiming stick still aims
            // the fire button's shots (at a wall, say).
            if (!tempTarget) turnWithAimingStick();
            break;
        }
        sightStep();
        return;
    }

    copyPlayerFlip();
    switch (AIMMode) {
    case Aim::none: {
        followAimDevice();
        const glm::vec2 stick = tvx::Input::aimStick();
        glm::vec3 p;
        if (glm::length(stick) > 0.2f) {
            // A controller's right stick aims the way it points, as it faces the player.
            faceDirection(stick.x, stick.y);
        } else if (mouseAims_ && pointerWorld(p)) {
            const glm::vec3 here = object().position();
            const glm::quat want =
                tvx::maths::euler(std::atan2(p.y - here.y, p.x - here.x) * kRadToDeg - 90.0f);
            // The step is so large that the turn is done within a frame, about 1667 at 1/60 s, yet
            // it is 0 when no time passes, so the mount then holds still.
            object().setRotation(
                tvx::maths::rotateTowards(object().rotation(), want, 99999.0f * tvx::Time::deltaTime()));
        }
        break;
    }
    case Aim::Manual:
        manualStep();
        if (!nearestEnemies.empty()) FaceTarget();
        break;
    case Aim::FindClosestTarget:
        automaticStep(true);
        break;
    case Aim::ChooseRandomTarget:
        automaticStep(false);
        break;
    }
    float a = std::fmod(object().localAngle(), 360.0f);
    // fmod keeps the sign, so negative angles are shifted up: -20 becomes 340. Angles near 0 point
    // up, so 340 and 20 go to the background layer, while 90 goes to the foreground.
    if (a < 0) a += 360.0f;
    setLayer(a > 300.0f || (a > 0.0f && a < 30.0f));
    // Runs after the turn, because a sight that rides ahead of the gun is placed along the mount's
    // new up axis.
    sightStep();
}

} // namespace Tolvex
