/*
 * Reads world settings from JSON text and gathers every problem it can find instead of stopping at
 * the first. Text that does not parse, or is not an object, ends the reading early. Otherwise the
 * record is filled, left-out tiles get their defaults, and the checks run on both the document,
 * which shows what was given, and the filled record. The result is true only when the problem list
 * stays empty.
 */
#include "level/WorldFile.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "level/CellListCodec.h"
#include "level/WorldLimits.h"
#include "platform/JsonParse.h"
#include "platform/Reflection.h"
#include "platform/Tile.h"

namespace Tolvex {

namespace {

using tvx::Json;

// Holds references, so each problem goes straight into the caller's list and both arguments must
// outlive the checker.
struct Checker {
    const std::string& file;
    std::vector<std::string>& problems;

    void problem(const std::string& field, const std::string& what) {
        problems.push_back(file + ": " + field + ": " + what);
    }
    bool need(const Json& obj, const std::string& prefix, const char* key, const char* why) {
        if (obj.contains(key)) return true;
        problem(prefix + key, std::string("missing; ") + why);
        return false;
    }
    // Only what the file gives: a value left out is reported as missing where
    // it is needed, and a wrong type by the field reader.
    void number(const Json& v, const std::string& field, const SettingRange& r) {
        if (!v.is_number()) return;
        const double d = v.get<double>();
        if (d >= r.lo && d <= r.hi) return;
        problem(field, rangeNumber(d) + " is outside " + rangeNumber(r.lo) + " to " + rangeNumber(r.hi));
    }
    void ranges(const Json& obj, const std::string& prefix, std::span<const SettingRange> table) {
        for (const SettingRange& r : table) {
            auto it = obj.find(r.field);
            if (it == obj.end()) continue;
            // A list is checked element by element, and the message carries the index, as in
            // "field[1]".
            if (!it->is_array()) {
                number(*it, prefix + r.field, r);
                continue;
            }
            for (size_t i = 0; i < it->size(); ++i)
                number((*it)[i], prefix + r.field + "[" + std::to_string(i) + "]", r);
        }
    }
    // Each object of the list under `key`, with its path prefix ("spawner[2].").
    template <class F> void eachEntry(const Json& doc, const char* key, F&& f) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_array()) return;
        for (size_t i = 0; i < it->size(); ++i)
            if ((*it)[i].is_object()) f((*it)[i], std::string(key) + "[" + std::to_string(i) + "].", i);
    }
};

// Looks at the key, not the tile, so a key that is present but gave no tile is not covered up by
// the default.
void defaultTile(const Json& obj, const char* key, tvx::TileRef& tile, const char* name) {
    if (!obj.contains(key)) tile = tvx::Tiles::find(name);
}

} // namespace

namespace {

// The order matters: the record is read first, then defaults are filled in, then values are
// checked.
bool readAndCheck(std::string_view text, const std::string& file, WorldProperties& world,
                  std::vector<std::string>& problems) {
    std::string problem;
    std::optional<Json> parsed = tvx::parseJsonText(text, problem);
    if (!parsed) {
        problems.push_back(file + ": not valid JSON: " + problem);
        return false;
    }
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        problems.push_back(file + ": expected an object of world settings by name, got " +
                           tvx::jsonKindName(doc));
        return false;
    }

    // Starts from defaults so that nothing left in the caller's `world` shows through for settings
    // the file omits. Text rejected above leaves `world` as it was.
    world = WorldProperties();
    tvx::ReadContext ctx(file);
    tvx::readRecord(world, doc, ctx, "WorldProperties");
    // This replaces the whole list, so it must come before the first check adds to it.
    problems = ctx.errors();
    Checker check{file, problems};

    defaultTile(doc, "groundTile", world.groundTile, "floor");
    defaultTile(doc, "wallTile", world.wallTile, "wall");
    defaultTile(doc, "burnedGroundTile", world.burnedGroundTile, "burned");
    // Checked after the defaults, so this reports a tile that was given but not resolved, or a
    // default that was not found.
    if (!world.groundTile) check.problem("groundTile", "a level needs a ground tile");
    if (!world.wallTile) check.problem("wallTile", "a level needs a wall tile");

    // Without the method there is no telling which settings are needed, so its checks are skipped.
    if (check.need(doc, "", "worldGenerationType", "give \"_new\" (cellular) or \"_old\" (random walk)")) {
        if (world.worldGenerationType == _new) {
            const char* why = "the cellular method (_new) needs it";
            for (const char* key : {"tileMapSize", "wallChance", "filled", "empty", "repeatCount"})
                check.need(doc, "", key, why);
            check.ranges(doc, "", kCellularRanges);
            const tvx::Cell size = world.tileMapSize;
            // Zero is accepted. The product is taken in 64 bits, since 100000 by 100000 is
            // 10000000000 and would overflow an int.
            if (size.x < 0 || size.y < 0)
                check.problem("tileMapSize", "width and height are 0 or more cells");
            else if ((long long)size.x * size.y > kMaxLevelCells)
                check.problem("tileMapSize", std::to_string(size.x) + " by " + std::to_string(size.y) +
                                                 " cells is more than " + std::to_string(kMaxLevelCells));
        } else {
            // Reached for every method other than _new.
            const char* why = "the random walk (_old) needs it";
            for (const char* key : {"tileAmount", "chanceUp", "chanceRight", "chanceDown"})
                check.need(doc, "", key, why);
            check.ranges(doc, "", kRandomWalkRanges);
        }
    }

    check.eachEntry(doc, "extraSurface", [&](const Json& s, const std::string& prefix, size_t i) {
        // `i` is the place in the document's list, counting entries that are not objects. The list
        // that was read may be shorter, so the index is checked before it is used below.
        if (i >= world.extraSurface.size()) return;
        const char* why = "an extra surface needs it";
        for (const char* key :
             {"_tileMapName", "TargetSurfaceIndex", "wallChance", "filled", "empty", "repeatCount"})
            check.need(s, prefix, key, why);
        check.ranges(s, prefix, kExtraSurfaceRanges);
        advancedSurface& surface = world.extraSurface[i];
        defaultTile(s, "_Tile", surface._Tile, "moss");
        // A missing name was already reported above; this catches one that is given but came out
        // empty.
        if (s.contains("_tileMapName") && surface._tileMapName.empty())
            check.problem(prefix + "_tileMapName",
                          "names the tile map the surface is painted on; give a name");
    });
    check.eachEntry(doc, "spawner", [&](const Json& s, const std::string& prefix, size_t) {
        check.ranges(s, prefix, kSpawnerRanges);
    });
    // Counts the field reader's errors as well as those of the checks.
    return problems.empty();
}

} // namespace

// On false `world` may already be reset and partly filled, so callers should use it only when the
// result is true.
bool readWorldFile(std::string_view text, const std::string& file, WorldProperties& world,
                   std::vector<std::string>& problems) {
    // Problems from an earlier call are dropped, so one list can be reused from file to file.
    problems.clear();
    try {
        return readAndCheck(text, file, world, problems);
    } catch (const std::exception& e) {
        // The checks above leave nothing to throw; should one miss a case, the tool still says which file.
        problems.push_back(file + ": cannot be read: " + tvx::exceptionText(e));
        return false;
    }
}

} // namespace Tolvex
