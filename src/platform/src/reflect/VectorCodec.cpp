/*
 * Checks the shape of JSON arrays and converts quaternions to and from JSON. A quaternion is
 * either one number, degrees about z, or four numbers in the order x, y, z, w. writeQuat prefers
 * the single number but uses it only when reading it back gives exactly the same bits.
 */
#include "platform/reflect/VectorCodec.h"

#include <cmath>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Maths.h"
#include "platform/reflect/ScalarCodec.h"

namespace tvx {

namespace detail {

// Both size limits are inclusive. An array of the wrong length is reported by its length, anything
// else by what it is.
bool checkArray(const Json& j, size_t minSize, size_t maxSize, ReadContext& ctx, const char* what) {
    if (j.is_array() && j.size() >= minSize && j.size() <= maxSize) return true;
    if (j.is_array())
        ctx.error(std::string("expected ") + what + ", got an array of " + std::to_string(j.size()));
    else
        ctx.expected(what, j);
    return false;
}

void readQuat(glm::quat& q, const Json& j, ReadContext& ctx) {
    if (j.is_number()) {
        double deg = 0;
        bool ok = false;
        readFloatValue(deg, j, ctx, ok);
        if (ok) q = maths::euler(float(deg));
        return;
    }
    if (!j.is_array() || j.size() != 4) {
        ctx.expected("degrees about z or a quaternion [x, y, z, w]", j);
        return;
    }
    // Collected here first, so an error in a later element leaves q unchanged.
    float c[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        ReadContext::Scope s(ctx, i);
        double d = 0;
        bool ok = false;
        readFloatValue(d, j[i], ctx, ok);
        if (!ok) return;
        c[i] = float(d);
    }
    // This constructor takes w first, while the JSON has it last.
    q = glm::quat(c[3], c[0], c[1], c[2]);
}

namespace {
bool sameBits(const glm::quat& a, const glm::quat& b) {
    // Compares bytes, not values, so 0.0 and -0.0 count as different.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

Json writeQuat(const glm::quat& q, bool normalizedOnRead) {
    auto fromDegrees = [&](float deg) {
        glm::quat r = maths::euler(deg);
        // Must repeat what the reader will do to the value; otherwise the comparison is made
        // against the wrong bits.
        return normalizedOnRead ? glm::normalize(r) : r;
    };
    // Degrees read better, but only when they turn back into the very same
    // quaternion; a few neighbouring floats usually find one.
    if (q.x == 0.0f && q.y == 0.0f) {
        float deg = maths::angleZ(q);
        if (std::isfinite(deg)) {
            float up = deg, down = deg;
            // Tries the computed angle, then up to seven neighbouring floats on each side, the
            // nearest first.
            for (int i = 0; i < 8; ++i) {
                if (sameBits(fromDegrees(up), q)) return jsonFloat(up);
                if (sameBits(fromDegrees(down), q)) return jsonFloat(down);
                up = std::nextafter(up, 1e9f);
                down = std::nextafter(down, -1e9f);
            }
        }
    }
    // Same order as readQuat expects.
    return Json::array({jsonFloat(q.x), jsonFloat(q.y), jsonFloat(q.z), jsonFloat(q.w)});
}

} // namespace detail

void FieldCodec<glm::quat>::read(glm::quat& q, const Json& j, ReadContext& ctx) {
    detail::readQuat(q, j, ctx);
}

void FieldCodec<glm::quat>::write(const glm::quat& q, Json& out, WriteContext&) {
    out = detail::writeQuat(q);
}

} // namespace tvx
