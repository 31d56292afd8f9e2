/*
 * Compares world settings with the range tables and returns one line of text per violation,
 * changing nothing. rangeProblems picks the tables that apply. checkRecord then walks a record's
 * described members by reflection and pairs them with table rows by name, and checkNumber makes
 * the comparison. The messages share one list, so they come out in the order of the checks.
 */
#include "level/WorldLimits.h"

#include <boost/mp11.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/Reflection.h"

namespace Tolvex {

namespace {

template <class T> std::string valueText(T v) {
    if constexpr (std::is_same_v<T, float>)
        return tvx::jsonFloat(v).dump();
    else if constexpr (std::is_floating_point_v<T>)
        return rangeNumber(double(v));
    else
        return std::to_string(v);
}

template <class T>
void checkNumber(T v, const SettingRange& range, const std::string& field, std::vector<std::string>& out) {
    // Written so that a value that is not a number is outside too.
    if (double(v) >= range.lo && double(v) <= range.hi) return;
    out.push_back(field + ": " + valueText(v) + " is outside " + rangeNumber(range.lo) + " to " +
                  rangeNumber(range.hi));
}

template <class T>
void checkValue(const T& v, const SettingRange& range, const std::string& field,
                std::vector<std::string>& out) {
    if constexpr (std::is_arithmetic_v<T>) {
        checkNumber(v, range, field, out);
    } else if constexpr (std::is_same_v<T, glm::ivec2> || std::is_same_v<T, glm::vec2>) {
        // Each half is checked on its own, so one pair can add two lines, marked [0] and [1].
        for (int i = 0; i < 2; ++i)
            checkNumber(v[i], range, field + "[" + std::to_string(i) + "]", out);
    } else {
        static_assert(tvx::detail::alwaysFalse<T>, "a ranged setting is a number or a pair of numbers");
    }
}

template <class Record>
void checkRecord(const Record& record, std::span<const SettingRange> table, const std::string& prefix,
                 std::vector<std::string>& out) {
    using Members = boost::describe::describe_members<Record, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        using T = std::remove_cvref_t<decltype(record.*D.pointer)>;
        // The body is instantiated for every described member, so this filter keeps tiles, enums
        // and vectors away from the static_assert in checkValue.
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, glm::ivec2> ||
                      std::is_same_v<T, glm::vec2>) {
            // Rows match by exact member name at run time; a member without a row is not checked.
            for (const SettingRange& range : table)
                if (std::string_view(range.field) == D.name)
                    checkValue(record.*D.pointer, range, prefix + D.name, out);
        }
    });
}

} // namespace

std::string rangeNumber(double v) {
    std::string s = tvx::Json(v).dump();
    // 100.0 dumps as "100.0" and becomes "100", while "0.5" stays as it is.
    if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

std::vector<std::string> rangeProblems(const WorldProperties& world, bool generated) {
    std::vector<std::string> out;
    if (generated) {
        if (world.worldGenerationType == _new) {
            checkRecord(world, kCellularRanges, "", out);
            const tvx::Cell size = world.tileMapSize;
            // Widened before multiplying, since 65536 by 65536 would overflow 32 bits. Exactly
            // 2048 by 2048 passes; 2049 by 2048 is reported.
            if ((long long)size.x * size.y > kMaxLevelCells)
                out.push_back("tileMapSize: " + std::to_string(size.x) + " by " + std::to_string(size.y) +
                              " cells is more than " + std::to_string(kMaxLevelCells));
        } else {
            checkRecord(world, kRandomWalkRanges, "", out);
        }
        for (size_t i = 0; i < world.extraSurface.size(); ++i)
            checkRecord(world.extraSurface[i], kExtraSurfaceRanges,
                        "extraSurface[" + std::to_string(i) + "].", out);
    }
    // Outside the `generated` branch, so spawners are checked for stored levels too.
    for (size_t i = 0; i < world.spawner.size(); ++i)
        checkRecord(world.spawner[i], kSpawnerRanges, "spawner[" + std::to_string(i) + "].", out);
    return out;
}

} // namespace Tolvex
