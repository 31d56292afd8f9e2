#pragma once
// The crowd the explosive and effect benchmarks fight: the floor cells of the
// generated cave (and those 24 to 300 units from the player, where the shots
// are aimed), and `count` enemies of the five kinds spread over the floor,
// kept alive whatever strikes them. Returns false when there is no floor near
// the player.
#include <vector>

#include <glm/glm.hpp>

#include "core/GameManager.h"
#include "enemies/HealthScore.h"
#include "level/LevelGeneration.h"
#include "platform/Object.h"
#include "platform/SceneFile.h"
#include "platform/TileMap.h"

namespace benchcrowd {

inline bool spawnCaveCrowd(Tolvex::GameManager& gm, Tolvex::LevelGeneration& gen, glm::vec2 player, int count,
                           std::vector<glm::vec2>& near) {
    constexpr int kAlive = 1000000000; // health no volley takes away
    tvx::Cell lo, hi;
    gen.groundMap->bounds(lo, hi);
    std::vector<glm::vec2> floor;
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            const tvx::Cell c{x, y, 0};
            if (gen.wallsMap->hasTile(c) || !gen.groundMap->hasTile(c)) continue;
            const glm::vec2 p = glm::vec2(gen.groundMap->cellToWorld(c)) + 8.0f;
            floor.push_back(p);
            if (glm::distance(p, player) < 300 && glm::distance(p, player) > 24) near.push_back(p);
        }
    if (near.empty()) return false;
    const char* kinds[] = {"prefabs/enemies/walker.json", "prefabs/enemies/brute.json",
                           "prefabs/enemies/shooter.json", "prefabs/enemies/flyer.json",
                           "prefabs/enemies/rocketeer.json"};
    for (int i = 0; i < count; ++i) {
        tvx::Object* t = tvx::SceneFile::prefab(kinds[i % 5]);
        if (!t) continue;
        tvx::Object* e =
            tvx::instantiate(*t, glm::vec3(floor[size_t(i * 7919) % floor.size()], 0), glm::quat(1, 0, 0, 0));
        e->setActive(true);
        if (auto* h = e->getComponent<Tolvex::HealthScore>()) h->health = kAlive;
    }
    gm.maxActiveEnemies = count;
    gm.maxPersuitingEnemies = count;
    return true;
}

} // namespace benchcrowd
