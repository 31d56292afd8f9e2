#pragma once
// Vectors and rotations.
//   glm::vecN / ivecN  [x, y] / [x, y, z] / [r, g, b, a]; a 3- or 4-element field
//                      also takes one element fewer (z = 0, alpha = 1)
//   glm::quat          degrees about z, or [x, y, z, w]; written as degrees when
//                      they read back to the very same quaternion
#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/FieldCodec.h"
#include "platform/reflect/JsonAccess.h"

namespace tvx {

namespace detail {
// True when `j` is an array of minSize to maxSize elements; complains otherwise.
bool checkArray(const Json& j, size_t minSize, size_t maxSize, ReadContext& ctx, const char* what);
void readQuat(glm::quat& q, const Json& j, ReadContext& ctx);
// `normalizedOnRead`: the reader normalises what it reads (object rotations do).
Json writeQuat(const glm::quat& q, bool normalizedOnRead = false);
} // namespace detail

template <glm::length_t L, class E, glm::qualifier Q> struct FieldCodec<glm::vec<L, E, Q>> {
    using T = glm::vec<L, E, Q>;
    static void read(T& v, const Json& j, ReadContext& ctx) {
        constexpr size_t minSize = L >= 3 ? L - 1 : L;
        if (!detail::checkArray(j, minSize, L, ctx,
                                L == 2   ? "[x, y]"
                                : L == 3 ? "[x, y, z]"
                                         : "[x, y, z, w]"))
            return;
        T out{};
        if constexpr (L == 4) out[3] = E(1);
        for (size_t i = 0; i < detail::arraySize(j); ++i) {
            ReadContext::Scope s(ctx, i);
            readValue(out[int(i)], detail::element(j, i), ctx);
        }
        v = out;
    }
    static void write(const T& v, Json& out, WriteContext& ctx) {
        detail::setArray(out);
        for (int i = 0; i < L; ++i)
            writeValue(v[i], detail::appendElement(out), ctx);
    }
};

template <> struct FieldCodec<glm::quat> {
    static void read(glm::quat& q, const Json& j, ReadContext& ctx);
    static void write(const glm::quat& q, Json& out, WriteContext& ctx);
};

} // namespace tvx
