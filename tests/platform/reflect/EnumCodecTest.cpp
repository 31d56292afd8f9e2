// Enumerations in files: by name or by number on reading, by name on writing.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Reflection.h"

namespace enumtest {

// Gaps and a small underlying type, so numbers are checked against the values
// themselves, not against a count or the type's range.
enum class Mode : int8_t { passive = 0, active = 1, pursuit = 5, fly = -2 };
BOOST_DESCRIBE_ENUM(Mode, passive, active, pursuit, fly)

} // namespace enumtest

namespace {

using enumtest::Mode;
using tvx::Json;

TEST(EnumCodec, AFileMayGiveAnEnumeratorByNameOrByNumber) {
    struct Case {
        const char* json;
        Mode read;
    };
    for (const Case& c : {Case{R"("pursuit")", Mode::pursuit}, Case{"5", Mode::pursuit},
                          Case{"0", Mode::passive}, Case{R"("fly")", Mode::fly}, Case{"-2", Mode::fly}}) {
        tvx::ReadContext ctx("scenes/x.json");
        Mode m = Mode::active;
        tvx::readValue(m, Json::parse(c.json), ctx);
        EXPECT_FALSE(ctx.failed()) << c.json << ": " << ctx.message();
        EXPECT_EQ(m, c.read) << c.json;

        // Writing always gives the name.
        tvx::WriteContext w("scenes/x.json");
        Json out;
        tvx::writeValue(m, out, w);
        EXPECT_EQ(out, Json(boost::describe::enum_to_string(c.read, "?"))) << c.json;
    }
}

TEST(EnumCodec, AnUnknownNumberOrNameIsAnErrorNamingTheFileThePlaceAndTheValues) {
    const std::string values = "is not a value of Mode (0 passive, 1 active, 5 pursuit, -2 fly)";
    struct Case {
        const char* json;
        std::string error;
    };
    const Case cases[] = {
        {"7", "7 " + values},
        {"2", "2 " + values},                   // inside the range, between values
        {"261", "261 " + values},               // 5 in the enumeration's own 8 bits
        {"4294967296", "4294967296 " + values}, // 0 in 32 bits
        {"18446744073709551615", "18446744073709551615 " + values},
        {"1.0", "1.0 " + values},
        {"true", "true " + values},
        {"null", "null " + values},
        {R"("Active")", "\"Active\" " + values + "; did you mean \"active\"?"},
        {R"("1")", "\"1\" " + values},
        {R"({"value": 1})", "an object " + values},
    };
    for (const Case& c : cases) {
        tvx::ReadContext ctx("scenes/x.json");
        tvx::ReadContext::Scope objects(ctx, "objects");
        tvx::ReadContext::Scope third(ctx, 3);
        tvx::ReadContext::Scope mode(ctx, "mode");
        Mode m = Mode::pursuit;
        tvx::readValue(m, Json::parse(c.json), ctx);
        ASSERT_EQ(ctx.errors().size(), 1u) << c.json;
        EXPECT_EQ(ctx.errors()[0], "scenes/x.json: objects[3].mode: " + c.error);
        EXPECT_EQ(m, Mode::pursuit) << c.json << ": a refused value leaves the field as it was";
    }
}

} // namespace
