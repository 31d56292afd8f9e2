#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "core/StoredKeys.h"
#include "enemies/EnemyShootingNew.h"
#include "hazards/FirePortal.h"
#include "level/LevelGeneration.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/UiRect.h"
#include "player/AddHealth.h"
#include "player/PlayerHealth.h"
#include "ui/ActiveWeapons.h"
#include "ui/MenuFocus.h"
#include "ui/WeaponKeys.h"
#include "ui/Weapons.h"
#include "weapons/Ammo.h"
#include "weapons/Cartridge.h"
#include "weapons/WeaponHolder.h"

namespace Tolvex {

namespace {

constexpr float kPi = 3.14159265f;
// The player's body is a circle of 5.5; a little more keeps it off the rock.
constexpr float kBody = 6.5f;
// Directions tried when steering toward open floor.
constexpr int kHeadings = 16;
// How far ahead open floor is looked for (world units).
constexpr float kLookAhead = 64.0f;
// Ammunition lying at most this many cells' walk away is worth the detour.
constexpr int kAmmoDetour = 30;

glm::vec2 xy(glm::vec3 p) {
    return {p.x, p.y};
}

float length(glm::vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

glm::vec2 unit(glm::vec2 v) {
    const float l = length(v);
    return l > 1e-5f ? v / l : glm::vec2(0.0f);
}

bool liveObject(const tvx::Object* o) {
    return o && o->activeInScene() && !o->destroyPending();
}

int ammoOf(const tvx::Object& entry) {
    if (const ::Ammo* a = entry.getComponentInChildren<::Ammo>(true)) return a->shots();
    return 1; // a weapon without a counter never runs dry
}

} // namespace

AutoPlayer::AutoPlayer(uint64_t seed) : rng_(seed ^ 0x6175746f706c6179ull) {}

std::vector<int> AutoPlayer::loadoutNumbers() {
    std::vector<int> numbers;
    if (std::optional<Weapons> weapons = Weapons::read())
        for (const WeaponRecord& r : weapons->records)
            if (!r.alwaysCarried) numbers.push_back(r.number);
    return numbers;
}

void AutoPlayer::storeLoadout() {
    for (int n : loadoutNumbers())
        tvx::Settings::set(StoredKeys::weaponNumber(n), 1);
}

void AutoPlayer::planRecklessness(double now) {
    recklessAfter_ = now + double(rng_.range(45.0f, 120.0f));
    recklessUntil_ = recklessAfter_ + kRecklessFor;
}

bool AutoPlayer::reckless() const {
    const double now = tvx::Time::time();
    return now >= recklessAfter_ && now < recklessUntil_;
}

void AutoPlayer::enterLevel(GameManager& gm) {
    manager_ = &gm;
    menu_ = nullptr;
    level_ = tvx::SceneManager::currentSceneNumber();
    const double now = tvx::Time::time();
    lifeStart_ = now;
    lastBusy_ = now;
    doneSince_ = -1;
    leaving_ = false;
    planRecklessness(now);
    deathSeen_ = false;
    hasExplore_ = false;
    switchAt_ = now + double(rng_.range(4.0f, 10.0f));
    stuckCheck_ = now + 1.0;
    unstickUntil_ = 0;
    path_.clear();
    if (LevelGeneration* level = gm.levelGeneration.get()) nav_.read(*level);
    // The panel took the keys of its entries as it woke; any left over name
    // weapons this build has no entry for and must not outlive the run.
    const std::optional<Weapons> weapons = Weapons::read();
    for (int n = 1; weapons && size_t(n) <= weapons->records.size(); ++n)
        tvx::Settings::remove(StoredKeys::weaponNumber(n));
}

void AutoPlayer::setStick(const char* x, const char* y, glm::vec2 v, glm::vec2& last) {
    if (v == last) return;
    if (v.x != last.x) tvx::Input::feedAxis(x, v.x);
    if (v.y != last.y) tvx::Input::feedAxis(y, v.y);
    last = v;
}

void AutoPlayer::setKey(const std::string& key, bool down, bool& last) {
    if (key.empty() || down == last) return;
    tvx::Input::feedKey(key, down);
    last = down;
}

void AutoPlayer::press(const std::string& key) {
    if (key.empty()) return;
    tvx::Input::feedKey(key, true);
    released_ = key;
}

void AutoPlayer::letGo() {
    setStick("Horizontal", "Vertical", glm::vec2(0.0f), move_);
    setStick("Aim Horizontal", "Aim Vertical", glm::vec2(0.0f), aim_);
    setKey(fireKey_, false, fireDown_);
    target_ = nullptr;
}

void AutoPlayer::countKills() {
    // The count goes back to nothing with each level's score keeper.
    const int seen = ScoreManager::enemiesKilled;
    if (seen < killsSeen_) killsSeen_ = 0;
    if (seen > killsSeen_ && kills_ < std::numeric_limits<int>::max() - (seen - killsSeen_))
        kills_ += seen - killsSeen_;
    killsSeen_ = seen;
}

void AutoPlayer::step() {
    countKills();
    if (!released_.empty()) {
        tvx::Input::feedKey(released_, false);
        released_.clear();
    }
    GameManager* gm = GameManager::_gameManager.get();
    tvx::Object* player = GameManager::_player.get();
    if (!gm) return stepMenu(level_, false);
    if (!liveObject(player)) return letGo();
    if (manager_.get() != gm) enterLevel(*gm);
    if (leaving_) return stepMenu(kMenuScene, true);
    if (!nav_.refresh()) return letGo();
    if (fireKey_.empty()) fireKey_ = gm->shootOptions.key.empty() ? "Space" : gm->shootOptions.key;

    const PlayerHealth* health = player->getComponent<PlayerHealth>();
    if (health && health->dead()) {
        if (!deathSeen_) {
            deathSeen_ = true;
            ++deaths_;
            // The level reloads with what the stored keys choose, as after the menu.
            storeLoadout();
        }
        return letGo();
    }

    // A reckless spell lasts while the enemies keep hurting it; left alone
    // for a while, it comes to its senses until the next one.
    const double now = tvx::Time::time();
    if (health && health->health < lastHealth_ && reckless())
        recklessUntil_ = std::max(recklessUntil_, now + kRecklessFor / 2);
    lastHealth_ = health ? health->health : 0.0f;
    if (now >= recklessUntil_) planRecklessness(now);
    const glm::vec2 me = xy(player->position());
    seeEnemies(*gm, me);
    const float share = health && health->startHealth > 0 ? health->health / health->startHealth : 1.0f;
    setStick("Horizontal", "Vertical", chooseWalk(me, share), move_);
    aimAndFire(*player, me);
    handleWeapons(target_ != nullptr);
}

tvx::Button* AutoPlayer::sceneButton(const MenuFocus& menu, int scene) const {
    std::vector<tvx::Selectable*> widgets;
    menu.candidates(widgets);
    for (tvx::Selectable* w : widgets) {
        auto* button = dynamic_cast<tvx::Button*>(w);
        if (!button) continue;
        for (const tvx::EventAction& a : button->onClick.actions.actions) {
            const int* target = std::get_if<int>(&a.argument);
            if (a.operation == "LoadScene" && target && *target == scene) return button;
        }
    }
    return nullptr;
}

void AutoPlayer::stepMenu(int scene, bool openPause) {
    letGo();
    // The menu on the screen: the outermost one shown (a panel inside it has its own).
    std::vector<MenuFocus*> menus;
    tvx::Engine::get().scene().findComponents<MenuFocus>(menus);
    MenuFocus* menu = nullptr;
    for (MenuFocus* m : menus) {
        const tvx::Object* parent = m->object().parent();
        if (m->enabled() && m->object().activeInScene() &&
            !(parent && parent->getComponentInParent<MenuFocus>())) {
            menu = m;
            break;
        }
    }
    // Real time: a pause stops the game's clock.
    const double now = tvx::Time::realTime();
    if (menu != menu_.get()) {
        menu_ = menu;
        menuKeyAt_ = now + kMenuLook;
    }
    if (now < menuKeyAt_) return;
    if (!menu) {
        if (openPause) {
            menuKeyAt_ = now + kMenuLook;
            press("Controller Start");
        }
        return;
    }
    menuKeyAt_ = now + kMenuKeyEvery;
    tvx::Button* target = sceneButton(*menu, scene);
    tvx::Selectable* focused = menu->focused.get();
    if (!target || !focused) return; // nothing to start a level with: it waits
    if (focused == target) {
        if (openPause) {
            ++pauseExits_;
        } else {
            // Every weapon chosen, as when it started.
            storeLoadout();
            ++menuStarts_;
        }
        return press("Controller A");
    }
    const tvx::UiRect* from = focused->getComponent<tvx::UiRect>();
    const tvx::UiRect* to = target->getComponent<tvx::UiRect>();
    if (!from || !to) return;
    const glm::vec2 d = to->screenRect().center() - from->screenRect().center();
    // Up or down to the target's row first, then along it, as menus are laid
    // out in rows; where a move finds nothing that way (the focus stayed put),
    // the other way next time.
    const glm::vec2 size = to->screenRect().size();
    bool sideways = std::fabs(d.y) <= size.y * 0.5f;
    if (focused == lastFocus_.get() && sideways == menuAxisX_) sideways = !sideways;
    menuAxisX_ = sideways;
    lastFocus_ = focused;
    if (sideways)
        press(d.x > 0 ? "Controller Right" : "Controller Left");
    else
        press(d.y > 0 ? "Controller Up" : "Controller Down");
}

void AutoPlayer::seeEnemies(GameManager& gm, glm::vec2 me) {
    enemies_.clear();
    target_ = nullptr;
    for (const tvx::Ref<tvx::Object>& e : gm.Enemies) {
        tvx::Object* o = e.get();
        if (!liveObject(o)) continue;
        Seen s;
        s.object = o;
        s.position = xy(o->position());
        s.distance = length(s.position - me);
        s.inSight = s.distance <= kFightRange && nav_.clearSight(me, s.position);
        enemies_.push_back(s);
    }
    std::stable_sort(enemies_.begin(), enemies_.end(),
                     [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    for (const Seen& s : enemies_)
        if (s.inSight) {
            target_ = &s;
            break;
        }
    if (!target_ && !enemies_.empty() && enemies_.front().distance <= kDigRange) target_ = &enemies_.front();
}

glm::vec2 AutoPlayer::chooseWalk(glm::vec2 me, float healthShare) {
    const double now = tvx::Time::time();
    const bool reckless = this->reckless();
    const tvx::Cell here = nav_.cellAt(me);
    nav_.search(here, kSearchSteps);

    // Pushing against rock (or a crowd) for a second: try open floor elsewhere.
    if (now >= stuckCheck_) {
        if (length(move_) > 0.5f && length(me - stuckFrom_) < 8.0f) {
            // Something the maps do not show (a boulder, a crate) stands there:
            // walk round it from now on.
            const tvx::Cell ahead = nav_.cellAt(me + move_ * nav_.cellSize() * 0.75f);
            if (!(ahead == here)) nav_.block(ahead);
            const float a = rng_.range(0.0f, 2.0f * kPi);
            unstick_ = steerOpen(me, {std::cos(a), std::sin(a)});
            unstickUntil_ = now + 0.5;
        }
        stuckFrom_ = me;
        stuckCheck_ = now + 1.0;
    }
    if (now < unstickUntil_) return unstick_;

    tvx::Scene& scene = tvx::Engine::get().scene();
    auto nearestByWalk = [&](auto& components, int limit, tvx::Cell& best) {
        int bestSteps = -1;
        for (auto* c : components) {
            const int steps = nav_.distance(nav_.cellAt(xy(c->object().position())));
            if (steps < 0 || steps > limit) continue;
            if (bestSteps < 0 || steps < bestSteps) {
                bestSteps = steps;
                best = nav_.cellAt(xy(c->object().position()));
            }
        }
        return bestSteps >= 0;
    };

    if (!reckless && healthShare < kHurt) {
        std::vector<AddHealth*> crosses;
        scene.findComponents(crosses);
        tvx::Cell goal;
        if (nearestByWalk(crosses, kSearchSteps, goal)) return walkToward(me, goal);
    }
    if (reckless) {
        // Only the ones that shoot can finish it.
        for (const Seen& s : enemies_)
            if (s.object->getComponentInChildren<EnemyShootingNew>()) {
                if (s.inSight) return fightWalk(me, s);
                const tvx::Cell c = nav_.cellAt(s.position);
                if (nav_.distance(c) > 0) return walkToward(me, c);
            }
    }
    if (target_ && target_->inSight) {
        lastBusy_ = now;
        return fightWalk(me, *target_);
    }
    {
        std::vector<Cartridge*> boxes;
        scene.findComponents(boxes);
        tvx::Cell goal;
        if (nearestByWalk(boxes, kAmmoDetour, goal)) return walkToward(me, goal);
    }
    for (const Seen& s : enemies_) {
        const tvx::Cell c = nav_.cellAt(s.position);
        if (nav_.distance(c) > 0) {
            lastBusy_ = now;
            return walkToward(me, c);
        }
    }
    if (now - lastBusy_ >= kLevelDone) {
        // Nothing left to fight that a walk reaches: on to the next level, as
        // a person would, through the fire portal (which leads to the menu).
        std::vector<FirePortal*> portals;
        scene.findComponents(portals);
        if (!portals.empty()) {
            // The portal may be far across the level: the whole floor is searched.
            nav_.search(here, kPortalSearchSteps);
            tvx::Cell goal;
            if (nearestByWalk(portals, kPortalSearchSteps, goal)) return walkToward(me, goal);
        }
        // No walk reaches a portal: it shoots a way through to one, as to a
        // walled-in enemy, and after a while leaves by the pause menu instead.
        if (doneSince_ < 0) doneSince_ = now;
        if (now - doneSince_ >= kLeaveAfter) {
            leaving_ = true;
            return glm::vec2(0.0f);
        }
        if (!portals.empty()) {
            const glm::vec2 at = xy(portals.front()->object().position());
            portal_ = Seen{&portals.front()->object(), at, length(at - me), false};
            return digToward(me, portal_, now);
        }
    }
    if (const Seen* walledIn = digTarget(now)) return digToward(me, *walledIn, now);
    return walkToward(me, exploreGoal(me));
}

const AutoPlayer::Seen* AutoPlayer::digTarget(double now) {
    std::erase_if(givenUp_, [&](const GivenUp& g) { return !g.enemy || now >= g.until; });
    auto skipped = [&](const Seen& s) {
        return std::any_of(givenUp_.begin(), givenUp_.end(),
                           [&](const GivenUp& g) { return g.enemy.get() == s.object; });
    };
    // The one it is digging toward stays the one, however the others move
    // about: hopping between them breaks a cell here and a cell there and
    // never through.
    for (const Seen& s : enemies_)
        if (s.object == digging_.get() && !skipped(s)) return &s;
    for (const Seen& s : enemies_)
        if (!skipped(s)) return &s;
    return nullptr;
}

glm::vec2 AutoPlayer::digToward(glm::vec2 me, const Seen& foe, double now) {
    // No walk reaches it: from the floor it can walk, through the least rock
    // toward it, shooting away the first wall cell in the way.
    if (digging_.get() != foe.object) {
        digging_ = foe.object;
        digProgress_ = now;
        hasDigWall_ = false;
        digAtSpot_ = false;
    }
    if (hasDigWall_ && nav_.walkable(digWall_)) digProgress_ = now; // it gave way
    tvx::Cell spot, wall;
    const int rock = nav_.breach(nav_.cellAt(foe.position), spot, wall);
    if (rock < 0 || now - digProgress_ >= kDigStall) {
        givenUp_.push_back({digging_, now + kGiveUpTime}); // a vein in the way, perhaps
        digging_ = nullptr;
        return walkToward(me, exploreGoal(me));
    }
    hasDigWall_ = rock > 0;
    digWall_ = wall;
    // No rock on the way: it lies past the walks searched; on to their edge.
    if (rock == 0) return walkToward(me, spot);
    if (length(nav_.centreOf(spot) - me) < nav_.cellSize() * 1.5f || nav_.distance(spot) <= 1) {
        if (!digAtSpot_) digProgress_ = now; // the time to walk there is not held against it
        digAtSpot_ = true;
        const glm::vec2 at = nav_.centreOf(wall);
        breachAt_ = Seen{foe.object, at, length(at - me), false};
        target_ = &breachAt_;
        return glm::vec2(0.0f);
    }
    digAtSpot_ = false;
    return walkToward(me, spot);
}

glm::vec2 AutoPlayer::fightWalk(glm::vec2 me, const Seen& foe) {
    const double now = tvx::Time::time();
    if (now >= strafeUntil_) {
        strafe_ = rng_.value() < 0.5f ? -1.0f : 1.0f;
        strafeUntil_ = now + double(rng_.range(1.5f, 3.5f));
    }
    const glm::vec2 toward = unit(foe.position - me);
    const glm::vec2 side{-toward.y * strafe_, toward.x * strafe_};
    glm::vec2 wanted;
    if (reckless())
        wanted = foe.distance > kReckless ? toward : glm::vec2(0.0f);
    else if (foe.distance < kKeepNear)
        wanted = -toward + side * 0.5f;
    else if (foe.distance > kKeepFar)
        wanted = toward * 0.6f + side * 0.4f;
    else
        wanted = side;
    if (!reckless())
        for (const Seen& s : enemies_) {
            if (s.object == foe.object || s.distance >= kKeepNear || s.distance < 1.0f) continue;
            wanted -= unit(s.position - me) * (kKeepNear / s.distance) * 0.5f;
        }
    return steerOpen(me, unit(wanted));
}

glm::vec2 AutoPlayer::steerOpen(glm::vec2 me, glm::vec2 wanted) {
    if (length(wanted) < 1e-5f) return glm::vec2(0.0f);
    glm::vec2 best = wanted;
    float bestScore = -1e9f;
    for (int k = 0; k < kHeadings; ++k) {
        const float a = 2.0f * kPi * float(k) / float(kHeadings);
        const glm::vec2 d{std::cos(a), std::sin(a)};
        const float run = nav_.freeRun(me, d, kBody, kLookAhead);
        // Open floor ahead counts, a wall right in front rules a heading out:
        // so a retreat bends along the rock instead of backing into a corner.
        float score = d.x * wanted.x + d.y * wanted.y + 0.6f * run / kLookAhead;
        if (run < nav_.cellSize() * 0.75f) score -= 2.0f;
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

glm::vec2 AutoPlayer::walkToward(glm::vec2 me, tvx::Cell goal) {
    nav_.pathTo(goal, path_);
    if (path_.empty()) return steerOpen(me, unit(nav_.centreOf(goal) - me));
    // Cut across to the furthest of the next few cells in a straight line.
    for (size_t i = std::min<size_t>(path_.size(), 4); i-- > 0;) {
        const glm::vec2 c = nav_.centreOf(path_[i]);
        if (nav_.clearPath(me, c, kBody)) return unit(c - me);
    }
    // Off the middle of its cell the body would catch on a corner: back to
    // the middle first, then on.
    const glm::vec2 middle = nav_.centreOf(nav_.cellAt(me));
    if (length(middle - me) > 2.0f) return unit(middle - me);
    return unit(nav_.centreOf(path_.front()) - me);
}

tvx::Cell AutoPlayer::exploreGoal(glm::vec2 me) {
    const double now = tvx::Time::time();
    const bool reached = hasExplore_ && length(nav_.centreOf(explore_) - me) < nav_.cellSize();
    if (hasExplore_ && !reached && now < exploreUntil_ && nav_.distance(explore_) > 0) return explore_;
    const std::vector<int>& cells = nav_.reached();
    if (cells.empty()) return nav_.cellAt(me);
    // Far cells first: the last reached are the furthest walks away.
    const size_t from = cells.size() / 2;
    explore_ = nav_.cellOfIndex(cells[from + size_t(rng_.range(0, int(cells.size() - from)))]);
    hasExplore_ = true;
    exploreUntil_ = now + 12.0;
    return explore_;
}

void AutoPlayer::aimAndFire(tvx::Object& player, glm::vec2 me) {
    weaponHolder* mount = player.getComponentInChildren<weaponHolder>();
    if (!target_) {
        // Nothing to shoot: the gun points the way it walks.
        setStick("Aim Horizontal", "Aim Vertical", length(move_) > 0.5f ? move_ : aim_, aim_);
        setKey(fireKey_, false, fireDown_);
        fireFrames_ = 0;
        return;
    }
    const glm::vec2 from = mount ? xy(mount->object().position()) : me;
    // A hand that is not quite steady: a degree or two either way.
    const float wobble = rng_.range(-0.03f, 0.03f);
    const glm::vec2 d = unit(target_->position - from);
    const glm::vec2 dir{d.x * std::cos(wobble) - d.y * std::sin(wobble),
                        d.x * std::sin(wobble) + d.y * std::cos(wobble)};
    setStick("Aim Horizontal", "Aim Vertical", dir, aim_);
    if (reckless()) {
        // Out of its wits: it glares at them and forgets to pull the trigger.
        setKey(fireKey_, false, fireDown_);
        return;
    }
    // A weapon that fires once per press gets a press every other frame.
    const bool onePerPress = mount && mount->shootMode == single;
    ++fireFrames_;
    setKey(fireKey_, onePerPress ? (fireFrames_ % 2 == 1) : true, fireDown_);
    if (const GameManager* gm = manager_.get())
        if (const WeaponSelection* sel = gm->weaponSelection.get())
            if (const tvx::Object* held = sel->shownModel()) firedWith_.insert(held->name());
}

void AutoPlayer::handleWeapons(bool fighting) {
    const WeaponKeys* keys = tvx::Engine::get().scene().findComponent<WeaponKeys>();
    const ActiveWeapons* panel = keys ? keys->panel.get() : nullptr;
    if (!panel || panel->activeWeapons.size() < 2 || !released_.empty()) return;
    const int count = int(panel->activeWeapons.size());
    const int held = keys->heldEntry();
    const double now = tvx::Time::time();
    const bool dry = held >= 0 && panel->activeWeapons[size_t(held)].get() &&
                     ammoOf(*panel->activeWeapons[size_t(held)].get()) <= 0;
    if (!dry && !(fighting && fireDown_ && now >= switchAt_)) return;
    switchAt_ = now + double(rng_.range(4.0f, 10.0f));
    std::vector<int> loaded;
    for (int i = 0; i < count; ++i)
        if (const tvx::Object* e = panel->activeWeapons[size_t(i)].get(); e && i != held && ammoOf(*e) > 0)
            loaded.push_back(i);
    if (loaded.empty()) return;
    const int want = loaded[size_t(rng_.range(0, int(loaded.size())))];
    if (size_t(want) < keys->keys.size())
        press(keys->keys[size_t(want)]);
    else
        press(keys->nextKey);
    ++switches_;
}

} // namespace Tolvex
