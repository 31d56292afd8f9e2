// Ranges a component type gives its number fields: only what a file gives is
// checked, through records and lists, and each value outside is named.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/FieldContext.h"
#include "platform/FieldLimit.h"

namespace {

// Runs a table of JSON component entries through the range checker and compares the complete error
// list. Each row becomes one test, which builds a bare component type with three limits, parses
// the row's entry and checks it directly, so no component is ever created.
struct LimitCase {
    const char* name;
    const char* entry; // a component's entry in a file
    // Full messages in the order they are reported; empty means the entry must pass.
    std::vector<std::string> errors;
};

class FieldLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FieldLimitTest, NamesEveryValueOutsideItsRange) {
    tvx::ComponentType type;
    // The trailing true leaves the lower end out, so size 0 is refused while 100 passes; without
    // it both ends count, as speed -10 and count 0 show.
    tvx::limitFields(type, {{"size", 0, 100, true}, {"shot.speed", -10, 10}, {"count", 0, 5}});
    tvx::ReadContext ctx("prefabs/thing.json");
    // Stands in for the caller's position in the file, so messages begin with components[1].
    ctx.setPath("components[1]");
    tvx::checkFieldLimits(type, nlohmann::json::parse(GetParam().entry), ctx);
    EXPECT_EQ(ctx.errors(), GetParam().errors);
}

const LimitCase kCases[] = {
    {"inRange", R"({"size": 100, "count": 0, "shot": {"speed": -10}})", {}},
    {"absent", R"({"other": 1e30})", {}},
    {"notANumberIsTheCodecs", R"({"size": "x", "count": null})", {}},
    {"openLowerEnd",
     R"({"size": 0})",
     {"prefabs/thing.json: components[1].size: the number 0 is out of range here (more than 0, at most "
      "100)"}},
    {"wholeNumberPastTheTop",
     R"({"count": 2147483647})",
     {"prefabs/thing.json: components[1].count: the number 2147483647 is out of range here (0 to 5)"}},
    {"eachElementOfAVector",
     R"({"size": [5, -1, 1e30]})",
     {"prefabs/thing.json: components[1].size[1]: the number -1 is out of range here (more than 0, at most "
      "100)",
      "prefabs/thing.json: components[1].size[2]: the number 1e+30 is out of range here (more than 0, at "
      "most "
      "100)"}},
    {"intoARecordAndAList",
     R"({"shot": [{"speed": 1}, {"speed": 11}]})",
     {"prefabs/thing.json: components[1].shot[1].speed: the number 11 is out of range here (-10 to 10)"}},
};

// Row names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, FieldLimitTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
