#pragma once
// The run's rising danger as data designers edit: assets/runs/floors.json says,
// floor by floor, the goal (kills that open the portal), which enemy kinds come
// and how many (a first batch, then repeat batches on a timer) and what share
// of them are elites: tougher, tinted, larger copies worth more points. Floors
// past the last row play the last row again. Enemy behaviour is the scene's;
// only these numbers change.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace Tolvex {

struct FloorEnemies {
    int first = 0;              // enemies in the first batch
    int again = 0;              // enemies in each repeat batch
    float every = 0;            // seconds between repeat batches
    int times = 0;              // repeat batches
    std::optional<float> after; // seconds before the first batch (the scene's when absent)
    int total() const { return first + again * times; }
};

struct FloorRow {
    int goal = 0;                                // kills that open the portal
    std::map<std::string, FloorEnemies> enemies; // by kind: prefabs/enemies/<kind>.json
    float elites = 0;                            // share of the enemies that are elites, 0 to 1
};

struct EliteLook {
    float health = 2;                 // times the kind's health
    float score = 2;                  // times its score value
    float scale = 1.25f;              // times its size
    glm::vec4 tint{1, 0.5f, 0.4f, 1}; // multiplies its sprites
};

struct FloorTable {
    static constexpr std::string_view kFile = "runs/floors.json";
    // An elite grows at most this much: past it a brute no longer fits the
    // tunnels' corridors and its shapes outgrow what the levels are made for.
    static constexpr float kMaxEliteScale = 1.5f;
    static constexpr float kMaxEliteFactor = 100;
    static constexpr int kMaxCount = 1000;
    static constexpr float kMaxSeconds = 3600;

    std::vector<FloorRow> floors; // floor 1 first
    EliteLook elite;

    // The row of floor `floor` (1 first); past the end, the last row.
    const FloorRow& row(int floor) const;

    // The asset file, checked; nullopt with one line per problem in `why`, each
    // naming the file and the member ("runs/floors.json: floors[2].goal: ...").
    static std::optional<FloorTable> read(std::string* why = nullptr, std::string_view file = kFile);
    static std::optional<FloorTable> parse(std::string_view text, std::string_view file, std::string& why);
    // The table read once (the asset file does not change during a run); null
    // after logging when it is bad.
    static const FloorTable* shipped();
};

} // namespace Tolvex
