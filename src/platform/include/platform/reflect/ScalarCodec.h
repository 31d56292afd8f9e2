#pragma once
// Truth values, numbers and strings.
//   bool          true / false
//   integers      whole numbers within the type's range
//   float, double numbers (within a float's range); written as the shortest
//                 decimal that reads back to the same value
//   std::string   a string
#include <limits>
#include <string>
#include <type_traits>

#include "platform/FieldCodec.h"
#include "platform/reflect/JsonAccess.h"

namespace tvx {

namespace detail {
// Sets `ok` and `out` when `j` is a whole number from lo to hi; complains otherwise.
void readIntegerValue(long long& out, long long lo, unsigned long long hi, const Json& j, ReadContext& ctx,
                      bool& ok);
// Sets `ok` and `out` when `j` is a number a float can hold; complains otherwise.
void readFloatValue(double& out, const Json& j, ReadContext& ctx, bool& ok);
void writeFloatValue(float v, Json& out, WriteContext& ctx);
void writeDoubleValue(double v, Json& out, WriteContext& ctx);
} // namespace detail

template <> struct FieldCodec<bool> {
    static void read(bool& v, const Json& j, ReadContext& ctx);
    static void write(const bool& v, Json& out, WriteContext& ctx);
};

template <> struct FieldCodec<std::string> {
    static void read(std::string& v, const Json& j, ReadContext& ctx);
    static void write(const std::string& v, Json& out, WriteContext& ctx);
};

template <class T>
requires std::is_integral_v<T>
struct FieldCodec<T> {
    static void read(T& v, const Json& j, ReadContext& ctx) {
        long long out = 0;
        bool ok = false;
        detail::readIntegerValue(out, (long long)std::numeric_limits<T>::min(),
                                 (unsigned long long)std::numeric_limits<T>::max(), j, ctx, ok);
        if (ok) v = T(out);
    }
    static void write(const T& v, Json& out, WriteContext&) {
        if constexpr (std::is_signed_v<T>)
            detail::setInteger(out, v);
        else
            detail::setUnsigned(out, v);
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static void read(T& v, const Json& j, ReadContext& ctx) {
        double out = 0;
        bool ok = false;
        detail::readFloatValue(out, j, ctx, ok);
        if (ok) v = T(out);
    }
    static void write(const T& v, Json& out, WriteContext& ctx) {
        if constexpr (std::is_same_v<T, float>)
            detail::writeFloatValue(v, out, ctx);
        else
            detail::writeDoubleValue(double(v), out, ctx);
    }
};

} // namespace tvx
