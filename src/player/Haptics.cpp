#include "player/Haptics.h"

#include <cstdint>

#include "core/GameManager.h"
#include "core/PlayerPreferences.h"
#include "platform/Time.h"
#include "platform/Vibration.h"

namespace Tolvex {

namespace {

struct Running {
    double from = 0;
    double until = 0;
};

std::map<std::string, int>& counts() {
    static std::map<std::string, int> asked;
    return asked;
}

std::map<std::string, Running, std::less<>>& running() {
    static std::map<std::string, Running, std::less<>> now;
    return now;
}

// The frame of the last kill asked for, plus one (0: none yet).
uint64_t gKillFrame = 0;

} // namespace

Haptics::Buzz Haptics::buzzOf(std::string_view cause) {
    // A hit is sharp, an explosion heavy and long, a kill a light tick that
    // does not drown the hits of a fight.
    if (cause == hurt) return {0.6f, 90};
    if (cause == explosion) return {1.0f, 160};
    if (cause == kill) return {0.35f, 40};
    return {};
}

void Haptics::ask(std::string_view cause) {
    const Buzz buzz = buzzOf(cause);
    if (buzz.milliseconds <= 0 || !PlayerPreferences::haptics()) return;
    if (cause == kill) gKillFrame = tvx::Time::frameCount() + 1;
    const double now = tvx::Time::time();
    auto it = running().find(cause);
    // A clock that went back (a new engine, in tests) frees the cause.
    if (it != running().end() && now >= it->second.from && now < it->second.until) return;
    running()[std::string(cause)] = {now, now + buzz.milliseconds / 1000.0};
    tvx::vibrate(buzz.strength, buzz.milliseconds);
    ++counts()[std::string(cause)];
}

void Haptics::explosionAt(glm::vec3 at) {
    const tvx::Object* player = GameManager::_player.get();
    if (!player || gKillFrame == tvx::Time::frameCount() + 1) return;
    const glm::vec3 d = player->position() - at;
    if (d.x * d.x + d.y * d.y <= kCloseBy * kCloseBy) ask(explosion);
}

const std::map<std::string, int>& Haptics::askedByCause() {
    return counts();
}

void Haptics::reset() {
    counts().clear();
    running().clear();
    gKillFrame = 0;
}

} // namespace Tolvex
