#include "level/WorldFile.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "level/CellListCodec.h"
#include "platform/Reflection.h"
#include "platform/Tile.h"

namespace Tolvex {

namespace {

using tvx::Json;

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
    void range(const Json& obj, const std::string& prefix, const char* key, double lo, double hi) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_number()) return; // absent, or already refused as a wrong type
        const double v = it->get<double>();
        if (v >= lo && v <= hi) return;
        auto num = [](double d) {
            std::string s = Json(d).dump();
            if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
            return s;
        };
        problem(prefix + key, num(v) + " is outside " + num(lo) + " to " + num(hi));
    }
};

void defaultTile(const Json& obj, const char* key, tvx::TileRef& tile, const char* name) {
    if (!obj.contains(key)) tile = tvx::Tiles::find(name);
}

} // namespace

bool readWorldFile(std::string_view text, const std::string& file, WorldProperties& world,
                   std::vector<std::string>& problems) {
    problems.clear();
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        problems.push_back(file + ": not valid JSON (" + e.what() + ")");
        return false;
    }
    if (!doc.is_object()) {
        problems.push_back(file + ": expected an object of world settings by name, got " +
                           tvx::jsonKindName(doc));
        return false;
    }

    world = WorldProperties();
    tvx::ReadContext ctx(file);
    tvx::readRecord(world, doc, ctx, "WorldProperties");
    problems = ctx.errors();
    Checker check{file, problems};

    defaultTile(doc, "groundTile", world.groundTile, "floor");
    defaultTile(doc, "wallTile", world.wallTile, "wall");
    defaultTile(doc, "burnedGroundTile", world.burnedGroundTile, "burned");
    if (!world.groundTile) check.problem("groundTile", "a level needs a ground tile");
    if (!world.wallTile) check.problem("wallTile", "a level needs a wall tile");

    if (check.need(doc, "", "worldGenerationType", "give \"_new\" (cellular) or \"_old\" (random walk)")) {
        if (world.worldGenerationType == _new) {
            const char* why = "the cellular method (_new) needs it";
            for (const char* key : {"tileMapSize", "wallChance", "filled", "empty", "repeatCount"})
                check.need(doc, "", key, why);
            check.range(doc, "", "wallChance", 0, 100);
            check.range(doc, "", "filled", 1, 8);
            check.range(doc, "", "empty", 1, 8);
            check.range(doc, "", "repeatCount", 1, 100);
            if (world.tileMapSize.x < 0 || world.tileMapSize.y < 0)
                check.problem("tileMapSize", "width and height are 0 or more cells");
        } else {
            const char* why = "the random walk (_old) needs it";
            for (const char* key : {"tileAmount", "chanceUp", "chanceRight", "chanceDown"})
                check.need(doc, "", key, why);
            check.range(doc, "", "tileAmount", 0, 16777216);
            for (const char* key : {"chanceUp", "chanceRight", "chanceDown"})
                check.range(doc, "", key, 0, 1);
            check.range(doc, "", "ExtraWallsX", 0, 500);
            check.range(doc, "", "ExtraWallsY", 0, 500);
        }
    }

    if (auto it = doc.find("extraSurface"); it != doc.end() && it->is_array()) {
        for (size_t i = 0; i < it->size() && i < world.extraSurface.size(); ++i) {
            const Json& s = (*it)[i];
            if (!s.is_object()) continue;
            const std::string prefix = "extraSurface[" + std::to_string(i) + "].";
            const char* why = "an extra surface needs it";
            for (const char* key :
                 {"_tileMapName", "TargetSurfaceIndex", "wallChance", "filled", "empty", "repeatCount"})
                check.need(s, prefix, key, why);
            check.range(s, prefix, "wallChance", 0, 100);
            check.range(s, prefix, "filled", 1, 8);
            check.range(s, prefix, "empty", 1, 8);
            check.range(s, prefix, "repeatCount", 1, 100);
            advancedSurface& surface = world.extraSurface[i];
            defaultTile(s, "_Tile", surface._Tile, "moss");
            if (s.contains("_tileMapName") && surface._tileMapName.empty())
                check.problem(prefix + "_tileMapName",
                              "names the tile map the surface is painted on; give a name");
        }
    }
    return problems.empty();
}

} // namespace Tolvex
