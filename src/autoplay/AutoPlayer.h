#pragma once
// The game playing itself. Before every frame it looks at what a person would
// see (the player, its health, the enemies in the game manager's lists, the
// pickups lying about, the level's walls, the weapon panel) and answers with
// the input a person would give: the left stick to walk, the right stick to
// aim, the fire key, the panel's number keys to switch weapons. All of it goes
// through Input's feed calls, so the frame takes it exactly as it takes a
// keyboard's or a controller's events; nothing here touches the game's state.
//
// It walks toward the nearest enemy it can reach, or to health when hurt and
// to ammunition lying near, or explores; it fires on an enemy in sight and in
// reach (and on one behind rock close by, shooting its way through), keeps its
// distance in a fight, steering toward open floor so it is not cornered;
// switches to another chosen weapon every few seconds of fighting and when
// one runs dry. After a while in each life (three quarters of a minute to two minutes)
// it turns reckless: it walks up to the enemies that shoot and stares at them
// without firing or healing until they kill it (or leave it alone for a
// while: it comes to its senses after forty seconds unhurt), so long runs see deaths and reloads
// too (a player that always won would soon have cleared the level and
// have nothing left to do).
//
// A level with nothing left that a walk reaches (for a minute and a half) is
// done: it walks into the fire portal. Back in the menu (the portal leads there), it does as a person
// with a controller would: a moment's look, then the focus walked to the
// button of the level it last played, and that button pressed.
//
// Its choices draw from its own generator, seeded from the game's seed, so a
// seed repeats the same game without disturbing the game's random stream.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "autoplay/NavigationGrid.h"
#include "platform/Handle.h"
#include "platform/Random.h"

class MenuFocus;

namespace tvx {
class Button;
class Object;
class Selectable;
} // namespace tvx

namespace Tolvex {

class GameManager;

class AutoPlayer {
  public:
    // A fight is on within this reach of the nearest seen enemy (world units);
    // the weapons' bullets carry further than that.
    static constexpr float kFightRange = 150.0f;
    // An enemy this close behind rock is shot at through it.
    static constexpr float kDigRange = 90.0f;
    // The distance kept from enemies in a fight, between these two.
    static constexpr float kKeepNear = 60.0f;
    static constexpr float kKeepFar = 110.0f;
    // How long a reckless spell lasts when nothing hurts it (each hit keeps
    // it going for half as long again).
    static constexpr double kRecklessFor = 40.0;
    // How close a reckless player walks up to an enemy.
    static constexpr float kReckless = 30.0f;
    // Below this share of full health it goes for a health pickup.
    static constexpr float kHurt = 0.5f;
    // Seconds of shooting at the rock toward a walled-in enemy without a wall
    // cell giving way before it gives up on that one for a while.
    static constexpr double kDigStall = 6.0;
    static constexpr double kGiveUpTime = 60.0;
    // Walks are searched this many cells far.
    static constexpr int kSearchSteps = 120;
    // With nothing a walk reaches to fight for this long, the level is done:
    // it makes for the fire portal.
    static constexpr double kLevelDone = 90.0;
    // How far a walk to the portal is searched (cells): the whole of any level.
    static constexpr int kPortalSearchSteps = 100000;
    // A done level whose portal no walk reaches is left by the pause menu
    // (its button to the menu scene) after this much longer.
    static constexpr double kLeaveAfter = 60.0;
    static constexpr int kMenuScene = 1;
    // In a menu: how long it looks before the first key, and between keys.
    static constexpr double kMenuLook = 1.5;
    static constexpr double kMenuKeyEvery = 0.25;
    // The level it goes back to when it has played none yet (the cave).
    static constexpr int kFirstLevel = 2;

    explicit AutoPlayer(uint64_t seed);

    // Looks at the state the last frame left and queues this frame's input.
    void step();

    // What it did so far (the state dump's "autoplay").
    int deaths() const { return deaths_; }
    int switches() const { return switches_; }
    // Levels started from the menu.
    int menuStarts() const { return menuStarts_; }
    // Levels left by the pause menu, their portal out of reach.
    int pauseExits() const { return pauseExits_; }
    // Enemies killed, counted across level reloads (the game's own count
    // starts again with each level).
    int kills() const { return kills_; }
    // The panel entries of the weapons it has fired with, by name.
    const std::set<std::string>& firedWith() const { return firedWith_; }

    // The weapon numbers the player's loadout takes: every weapon record's, as
    // if every toggle of the menu were on (the always-carried ones need no key).
    static void storeLoadout();
    // Those numbers, by the weapon records; none when the records do not load.
    static std::vector<int> loadoutNumbers();

  private:
    struct Seen {
        tvx::Object* object = nullptr;
        glm::vec2 position{0.0f};
        float distance = 0;
        bool inSight = false;
    };

    void enterLevel(GameManager& gm);
    void countKills();
    // Works the menu on the screen toward the button that loads `scene`;
    // with `openPause`, first opens the level's pause menu.
    void stepMenu(int scene, bool openPause);
    tvx::Button* sceneButton(const MenuFocus& menu, int scene) const;
    void planRecklessness(double now);
    bool reckless() const;
    void letGo();
    void seeEnemies(GameManager& gm, glm::vec2 me);
    glm::vec2 chooseWalk(glm::vec2 me, float healthShare);
    glm::vec2 fightWalk(glm::vec2 me, const Seen& foe);
    glm::vec2 walkToward(glm::vec2 me, tvx::Cell goal);
    glm::vec2 steerOpen(glm::vec2 me, glm::vec2 wanted);
    tvx::Cell exploreGoal(glm::vec2 me);
    const Seen* digTarget(double now);
    glm::vec2 digToward(glm::vec2 me, const Seen& foe, double now);
    void aimAndFire(tvx::Object& player, glm::vec2 me);
    void handleWeapons(bool fighting);
    void press(const std::string& key);
    void setStick(const char* x, const char* y, glm::vec2 v, glm::vec2& last);
    void setKey(const std::string& key, bool down, bool& last);

    tvx::Rng rng_;
    tvx::Ref<GameManager> manager_;
    NavigationGrid nav_;
    std::vector<tvx::Cell> path_;
    std::vector<Seen> enemies_;
    const Seen* target_ = nullptr;

    // What has been fed, so only changes are queued.
    glm::vec2 move_{0.0f}, aim_{0.0f};
    bool fireDown_ = false;
    std::string fireKey_;
    std::string released_; // a key pressed last frame, let go this one

    double lifeStart_ = 0;
    double lastBusy_ = 0;   // last time it fought or walked to an enemy
    double doneSince_ = -1; // since when the done level's portal was out of reach
    bool leaving_ = false;  // on its way out by the pause menu
    Seen portal_;           // the portal it shoots its way through to
    double recklessAfter_ = 0;
    double recklessUntil_ = 0;
    float lastHealth_ = 0;
    bool deathSeen_ = false;
    tvx::Cell explore_{0, 0, 0};
    bool hasExplore_ = false;
    double exploreUntil_ = 0;
    float strafe_ = 1.0f;
    double strafeUntil_ = 0;
    double switchAt_ = 0;
    glm::vec2 stuckFrom_{0.0f};
    double stuckCheck_ = 0;
    double unstickUntil_ = 0;
    glm::vec2 unstick_{0.0f};
    int fireFrames_ = 0;
    struct GivenUp {
        tvx::Ref<tvx::Object> enemy;
        double until = 0;
    };
    std::vector<GivenUp> givenUp_;
    tvx::Ref<tvx::Object> digging_;
    double digProgress_ = 0; // when a wall cell on its way last gave way
    tvx::Cell digWall_{0, 0, 0};
    bool hasDigWall_ = false;
    bool digAtSpot_ = false;
    Seen breachAt_; // the rock it shoots at

    // The menu: the one being worked, since when, and when the next key goes.
    tvx::Ref<MenuFocus> menu_;
    double menuKeyAt_ = 0;
    bool menuAxisX_ = false; // the last move went sideways
    tvx::Ref<tvx::Selectable> lastFocus_;
    int level_ = kFirstLevel;

    int killsSeen_ = 0; // the game's count at the last look
    int kills_ = 0;
    int deaths_ = 0;
    int menuStarts_ = 0;
    int pauseExits_ = 0;
    int switches_ = 0;
    std::set<std::string> firedWith_;
};

} // namespace Tolvex
