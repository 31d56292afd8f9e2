#include "player/HurtOverlay.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/Time.h"

namespace {

// A hit from straight ahead still tints the neighbouring edges a little, so the
// whole frame says "hurt" and the near side says where.
constexpr float kAllRound = 0.3f;

} // namespace

void HurtOverlay::onStart() {
    show();
}

void HurtOverlay::Pulse(glm::vec2 from, float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    const float length = glm::length(from);
    float side[4] = {1, 1, 1, 1};
    if (length > 1e-6f) {
        const glm::vec2 d = from / length;
        side[0] = std::max(0.0f, -d.x);
        side[1] = std::max(0.0f, d.x);
        side[2] = std::max(0.0f, d.y);
        side[3] = std::max(0.0f, -d.y);
    }
    // The fading pulse stays where it is brighter than the new one.
    for (int i = 0; i < 4; ++i)
        peak_[i] = std::max(alpha(i), maxAlpha * strength * (kAllRound + (1.0f - kAllRound) * side[i]));
    left_ = seconds;
    show();
}

float HurtOverlay::alpha(int edge) const {
    if (edge < 0 || edge > 3 || left_ <= 0 || seconds <= 0) return 0.0f;
    return peak_[edge] * std::sqrt(left_ / seconds);
}

void HurtOverlay::onUpdate() {
    if (left_ <= 0) return;
    // The clock of the game: a paused game holds the glow, a slowed one slows it.
    left_ -= tvx::Time::deltaTime();
    show();
}

void HurtOverlay::show() {
    tvx::Image* edges[4] = {left.get(), right.get(), top.get(), bottom.get()};
    for (int i = 0; i < 4; ++i)
        if (edges[i]) edges[i]->color.a = alpha(i);
}
