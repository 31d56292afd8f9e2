#include "player/PlayersPath.h"

#include <algorithm>

#include "platform/Log.h"

namespace {

// Markers in the ring; far more is a slip of the keyboard in the scene, and
// would take every byte before the first frame.
constexpr int kMaxMarkers = 10000;

} // namespace

void PlayersPath::onStart() {
    size_t ring = size_t(std::max(queueMax, 0));
    if (queueMax > kMaxMarkers) {
        tvx::log::info("Players Path : queueMax " + std::to_string(queueMax) + " is more than " +
                       std::to_string(kMaxMarkers) + "; no path is laid.");
        ring = 0;
    }
    tir.clear();
    pointers.clear();
    pointers.reserve(ring);
    y = 0;

    playersPath = tvx::Object::create("Players Path");

    tvx::Object* marker = pref.get();
    if (!marker && ring > 0) tvx::log::info("Prefab Needed!");
    if (marker) {
        const glm::vec3 at = object().position();
        const glm::quat turn = object().rotation();
        for (size_t i = 0; i < ring; ++i) {
            tvx::Object* copy = tvx::instantiate(*marker, at, turn, playersPath.get());
            copy->setActive(false);
            pointers.push_back(copy);
        }
    }
    startRoutine(placeMarkers(time));
}

void PlayersPath::onUpdate() {
    // Full means the next placement would reuse the head; retire it first.
    if (queueMax <= 0 || tir.size() != size_t(queueMax)) return;
    if (tvx::Object* oldest = tir.front().get()) oldest->setActive(false);
    tir.pop_front();
}

tvx::Routine PlayersPath::placeMarkers(float interval) {
    while (enablePath) {
        co_await tvx::seconds(interval);
        if (pointers.empty()) continue;
        const tvx::Ref<tvx::Object> next = pointers[size_t(y)];
        y = (y + 1) % int(pointers.size());
        // A marker someone destroyed leaves a gap in the ring, not a hole in the trail.
        tvx::Object* marker = next.get();
        if (!marker) continue;
        tir.push_back(next);
        marker->setPosition(object().position());
        marker->setActive(true);
    }
}
