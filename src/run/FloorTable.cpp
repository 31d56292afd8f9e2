/*
 * Turns the JSON text of the floor table into a FloorTable, or into a report of what is wrong with
 * it. FloorTable::read fetches the text from the assets and passes it to parse, which runs a
 * TableReader over the document. The reader notes a problem and goes on, so one run can report
 * many, but a single problem is enough for parse to give no table. shipped keeps the result of one
 * read for the rest of the program, and the public row looks a floor up in a finished table.
 */
#include "run/FloorTable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/JsonParse.h"
#include "platform/Log.h"

namespace Tolvex {

namespace {

using Json = nlohmann::json;

// Worded to follow "got" in a complaint; what passes none of the tests is taken for an object.
const char* kindOf(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "true or false";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

// Reads the table's members, collecting a line for each problem.
class TableReader {
  public:
    explicit TableReader(std::string file) : file_(std::move(file)) {}

    // parse judges the table by this list alone: after a complaint the methods below still return
    // partly filled values, which must not be used.
    std::vector<std::string> problems;

    // An empty path means the document itself. Indexes in paths count from 0, so "floors[2].goal"
    // is the goal of the third floor.
    void complain(const std::string& path, const std::string& what) {
        problems.push_back(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }
    // False only when `j` is no object and its members can't be read. An unknown key is a
    // complaint too, which catches misspelt optional members, but the known ones are still read.
    bool object(const Json& j, const std::string& path, std::initializer_list<const char*> keys) {
        if (!j.is_object()) {
            complain(path, std::string("expected an object, got ") + kindOf(j));
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                complain(join(path, it.key()), "is not a member here");
        return true;
    }
    // The pointer leads into `in` and lasts only as long as the document. Null means absent, which
    // count and number take as "leave the default".
    const Json* member(const Json& in, const std::string& path, const char* key, bool required = true) {
        auto it = in.find(key);
        if (it != in.end()) return &*it;
        if (required) complain(join(path, key), "missing");
        return nullptr;
    }
    // `out` changes only when the value is accepted. 3.0 is refused as well as 3.5, since JSON
    // numbers with a decimal point are not stored as integers.
    void count(const Json* j, const std::string& path, int& out, int least) {
        if (!j) return;
        if (!j->is_number_integer() || *j < least || *j > FloorTable::kMaxCount) {
            complain(path, "expected a whole number from " + std::to_string(least) + " to " +
                               std::to_string(FloorTable::kMaxCount) + ", got " +
                               (j->is_number() ? j->dump() : std::string(kindOf(*j))));
            return;
        }
        out = j->get<int>();
    }
    void number(const Json* j, const std::string& path, float& out, float least, float most) {
        if (!j) return;
        // Compared as double, before the narrowing to float, so that 1.00000000001 is not rounded
        // onto a limit of 1 and let through.
        if (!j->is_number() || j->get<double>() < least || j->get<double>() > most) {
            complain(path, "expected a number from " + shortText(least) + " to " + shortText(most) +
                               ", got " + (j->is_number() ? j->dump() : std::string(kindOf(*j))));
            return;
        }
        out = j->get<float>();
    }
    // to_string writes six decimals: 0.500000 becomes 0.5 and 10.000000 becomes 10. Stripping ends
    // at the point, so the zeros of a whole number stay.
    static std::string shortText(float v) {
        std::string s = std::to_string(v);
        while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
            const bool dot = s.back() == '.';
            s.pop_back();
            if (dot) break;
        }
        return s;
    }
    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    FloorEnemies enemies(const Json& j, const std::string& path) {
        FloorEnemies e;
        if (!object(j, path, {"first", "again", "every", "times", "after"})) return e;
        count(member(j, path, "first"), path + ".first", e.first, 0);
        count(member(j, path, "again", false), path + ".again", e.again, 0);
        number(member(j, path, "every", false), path + ".every", e.every, 0, FloorTable::kMaxSeconds);
        count(member(j, path, "times", false), path + ".times", e.times, 0);
        if (const Json* a = member(j, path, "after", false)) {
            float v = 0;
            number(a, path + ".after", v, 0, FloorTable::kMaxSeconds);
            e.after = v;
        }
        // An `every` of 0 is within its range and does no harm while nothing repeats: with times 3
        // and again 2 it is refused, with times 0 it passes.
        if (e.times > 0 && e.again > 0 && e.every <= 0)
            complain(path + ".every", "repeat batches need a time between them above 0");
        return e;
    }

    // Checks only that `enemies` is there and is an object; read fills in the kinds, as it needs
    // them together with the goal.
    FloorRow row(const Json& j, const std::string& path) {
        FloorRow r;
        if (!object(j, path, {"goal", "enemies", "elites"})) return r;
        count(member(j, path, "goal"), path + ".goal", r.goal, 1);
        number(member(j, path, "elites", false), path + ".elites", r.elites, 0, 1);
        if (const Json* list = member(j, path, "enemies"); list && !list->is_object())
            complain(path + ".enemies",
                     std::string("expected an object of enemy kinds, got ") + kindOf(*list));
        return r;
    }

    FloorTable read(const Json& doc) {
        FloorTable t;
        if (!object(doc, "", {"floors", "elite"})) return t;
        // The whole block is optional, and so is each member in it; what is left out keeps the
        // default from FloorTable.
        if (const Json* e = member(doc, "", "elite", false);
            e && object(*e, "elite", {"health", "score", "scale", "tint"})) {
            number(member(*e, "elite", "health", false), "elite.health", t.elite.health, 1,
                   FloorTable::kMaxEliteFactor);
            number(member(*e, "elite", "score", false), "elite.score", t.elite.score, 1,
                   FloorTable::kMaxEliteFactor);
            number(member(*e, "elite", "scale", false), "elite.scale", t.elite.scale, 1,
                   FloorTable::kMaxEliteScale);
            if (const Json* c = member(*e, "elite", "tint", false)) {
                if (!c->is_array() || c->size() != 4)
                    complain("elite.tint",
                             std::string("expected four numbers [r, g, b, a], got ") + kindOf(*c));
                else
                    for (size_t i = 0; i < 4; ++i)
                        number(&(*c)[i], "elite.tint[" + std::to_string(i) + "]", t.elite.tint[int(i)], 0, 1);
            }
        }
        const Json* floors = member(doc, "", "floors");
        if (!floors) return t;
        if (!floors->is_array() || floors->empty()) {
            complain("floors", std::string("expected an array of floors, at least one, got ") +
                                   (floors->is_array() ? "an empty array" : kindOf(*floors)));
            return t;
        }
        for (size_t i = 0; i < floors->size(); ++i) {
            const std::string path = "floors[" + std::to_string(i) + "]";
            const Json& f = (*floors)[i];
            FloorRow r = row(f, path);
            // Not required here because row has already complained about a missing or mistyped
            // list; asking again would report it twice.
            if (const Json* list = f.is_object() ? member(f, path, "enemies", false) : nullptr;
                list && list->is_object()) {
                if (list->empty())
                    complain(path + ".enemies", "names no enemy kind: the goal could not be met");
                for (auto it = list->begin(); it != list->end(); ++it) {
                    const std::string kindPath = path + ".enemies." + it.key();
                    // Each key doubles as the name of a prefab file, so a misspelt kind is found
                    // at load and not when the floor spawns it.
                    if (!tvx::Assets::exists("prefabs/enemies/" + it.key() + ".json"))
                        complain(kindPath, "no enemy kind \"" + it.key() + "\" (prefabs/enemies/" + it.key() +
                                               ".json) in the asset folder");
                    r.enemies[it.key()] = enemies(*it, kindPath);
                }
                int total = 0;
                for (const auto& [kind, e] : r.enemies)
                    total += e.total();
                // A goal of 12 with spawners that make 10 could never be reached. Refused counts
                // stand at their defaults in this sum, so one bad count can bring this complaint
                // along with its own.
                if (!list->empty() && r.goal > total)
                    complain(path + ".goal", std::to_string(r.goal) +
                                                 " kills, but the floor's spawners make only " +
                                                 std::to_string(total) + " enemies");
            }
            t.floors.push_back(std::move(r));
        }
        return t;
    }

  private:
    std::string file_;
};

std::string lines(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems)
        s += (s.empty() ? "" : "\n") + p;
    return s;
}

} // namespace

// Floors count from 1 and are held to the table's ends: with 5 floors, 0 gives the first and 9 the
// last. Needs at least one floor, which parse ensures; on an empty table the clamp's limits would
// cross.
const FloorRow& FloorTable::row(int floor) const {
    const size_t i = size_t(std::clamp(floor, 1, int(floors.size()))) - 1;
    return floors[i];
}

// `why` is written only on failure, with one line for each problem.
std::optional<FloorTable> FloorTable::parse(std::string_view text, std::string_view file, std::string& why) {
    std::string problem;
    std::optional<Json> doc = tvx::parseJsonText(text, problem);
    if (!doc) {
        why = std::string(file) + ": " + problem;
        return std::nullopt;
    }
    TableReader reader{std::string(file)};
    FloorTable t = reader.read(*doc);
    if (!reader.problems.empty()) {
        why = lines(reader.problems);
        return std::nullopt;
    }
    return t;
}

// `why` may be null when the caller doesn't need the reason.
std::optional<FloorTable> FloorTable::read(std::string* why, std::string_view file) {
    std::string text, problem;
    if (!tvx::Assets::readText(file, text, problem)) {
        if (why) *why = std::string(file) + ": " + problem;
        return std::nullopt;
    }
    std::optional<FloorTable> t = parse(text, file, problem);
    if (!t && why) *why = problem;
    return t;
}

const FloorTable* FloorTable::shipped() {
    // Runs on the first call only. A failure is kept like a success, so later calls return null
    // without reading or logging again.
    static const std::optional<FloorTable> table = [] {
        std::string why;
        std::optional<FloorTable> t = read(&why);
        if (!t) tvx::log::info(why + "\nthe run's floors keep the levels' own spawners");
        return t;
    }();
    return table ? &*table : nullptr;
}

} // namespace Tolvex
