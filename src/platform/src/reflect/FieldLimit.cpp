/*
 * Keeps number ranges for a component type's fields and checks a component's JSON against them.
 * Each limit's dotted key is followed down through the objects, and arrays on the way apply it to
 * every element. Numbers out of range are reported through the context, whose scopes record where
 * they were found; checking then goes on.
 */
#include "platform/FieldLimit.h"

#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/FieldContext.h"

namespace tvx {

namespace {

std::string numberText(double v) {
    // Whole numbers as whole numbers ("10000", not "10000.000000").
    if (std::fabs(v) < 1e15 && v == std::floor(v)) return std::to_string((long long)v);
    return nlohmann::json(v).dump();
}

void checkValue(const FieldLimit& limit, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, i);
            checkValue(limit, j[i], ctx);
        }
        return;
    }
    if (!j.is_number()) return; // the codec says what is wrong with it
    const double v = j.get<double>();
    // With aboveLo the lower bound itself is refused: for lo 0, the value 0 fails and 0.5 passes.
    const bool low = limit.aboveLo ? !(v > limit.lo) : !(v >= limit.lo);
    if (!low && v <= limit.hi) return;
    std::string range = limit.aboveLo
                            ? "more than " + numberText(limit.lo) + ", at most " + numberText(limit.hi)
                            : numberText(limit.lo) + " to " + numberText(limit.hi);
    ctx.error("the number " + j.dump() + " is out of range here (" + range + ")");
}

// Takes one key off the path per object: "a.b" looks up "a", then goes on with "b", and an empty
// rest means the value is reached. Missing keys and values that are not objects are passed over
// without an error.
void checkPath(const FieldLimit& limit, std::string_view rest, const nlohmann::json& j, ReadContext& ctx) {
    if (rest.empty()) return checkValue(limit, j, ctx);
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, i);
            checkPath(limit, rest, j[i], ctx);
        }
        return;
    }
    if (!j.is_object()) return;
    const size_t dot = rest.find('.');
    const std::string key(rest.substr(0, dot));
    const auto it = j.find(key);
    if (it == j.end()) return;
    ReadContext::Scope s(ctx, key);
    checkPath(limit, dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1), *it, ctx);
}

} // namespace

void limitFields(ComponentType& type, std::initializer_list<FieldLimit> limits) {
    type.limits.insert(type.limits.end(), limits.begin(), limits.end());
}

void checkFieldLimits(const ComponentType& type, const nlohmann::json& j, ReadContext& ctx) {
    for (const FieldLimit& limit : type.limits)
        checkPath(limit, limit.key, j, ctx);
}

} // namespace tvx
