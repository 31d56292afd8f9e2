/*
 * Reads and writes single numbers, booleans and strings, reporting wrong types and ranges through
 * the context. The number readers work in wide types and signal success through ok, so that
 * callers can narrow the result afterwards. The bool and string readers leave their target alone
 * on a mismatch.
 */
#include "platform/reflect/ScalarCodec.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace tvx {

namespace detail {

void readIntegerValue(long long& out, long long lo, unsigned long long hi, const Json& j, ReadContext& ctx,
                      bool& ok) {
    ok = false;
    // Must come before the signed test, because nlohmann's is_number_integer() is true for
    // unsigned values as well.
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > hi) {
            ctx.error("the number " + j.dump() + " is too large here (at most " + std::to_string(hi) + ")");
            return;
        }
        // With hi above the signed maximum, large values travel as their bit pattern:
        // 18446744073709551615 arrives as -1 and the caller has to cast it back.
        out = (long long)u;
    } else if (j.is_number_integer()) {
        const auto s = j.get<long long>();
        if (s < lo) {
            ctx.error("the number " + j.dump() + " is too small here (at least " + std::to_string(lo) + ")");
            return;
        }
        // Checking the sign first keeps a negative number from turning into a huge unsigned one in
        // the cast.
        if (s >= 0 && (unsigned long long)s > hi) {
            ctx.error("the number " + j.dump() + " is too large here (at most " + std::to_string(hi) + ")");
            return;
        }
        out = s;
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        // 3.0 is accepted as 3, 3.5 is not. NaN fails the first comparison because it is unequal
        // to itself.
        if (d != std::floor(d) || d < double(lo) || d > double(hi)) {
            ctx.expected("a whole number", j);
            return;
        }
        out = (long long)d;
    } else {
        ctx.expected("a whole number", j);
        return;
    }
    ok = true;
}

void readFloatValue(double& out, const Json& j, ReadContext& ctx, bool& ok) {
    ok = false;
    if (!j.is_number()) {
        ctx.expected("a number", j);
        return;
    }
    out = j.get<double>();
    // The limit is that of float although out is a double, so 1e39 is refused. By then out is
    // already overwritten; only ok tells whether to use it.
    if (std::abs(out) > double(std::numeric_limits<float>::max())) {
        ctx.error("the number " + j.dump() + " is out of range");
        return;
    }
    ok = true;
}

void writeFloatValue(float v, Json& out, WriteContext& ctx) {
    if (!std::isfinite(v)) ctx.error("not a finite number");
    out = jsonFloat(v);
}

void writeDoubleValue(double v, Json& out, WriteContext& ctx) {
    // nlohmann prints NaN and infinity as null, so the value would not survive in the text.
    if (!std::isfinite(v)) ctx.error("not a finite number");
    out = v;
}

} // namespace detail

void FieldCodec<bool>::read(bool& v, const Json& j, ReadContext& ctx) {
    if (j.is_boolean())
        v = j.get<bool>();
    else
        ctx.expected("true or false", j);
}

void FieldCodec<bool>::write(const bool& v, Json& out, WriteContext&) {
    out = v;
}

void FieldCodec<std::string>::read(std::string& v, const Json& j, ReadContext& ctx) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        ctx.expected("a string", j);
}

void FieldCodec<std::string>::write(const std::string& v, Json& out, WriteContext&) {
    out = v;
}

} // namespace tvx
