/*
 * Feeds JSON text to tvx::readFlatRecord through readPair and checks which string fields were
 * filled, what was reported and whether the read succeeded. Both fields start as "was", so an
 * untouched field can be told from a written one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/FlatRecord.h"

namespace {

struct Pair {
    std::string first;
    std::string second;
};
BOOST_DESCRIBE_STRUCT(Pair, (), (first, second))

struct Outcome {
    bool read;
    Pair record;
    std::vector<std::string> notStrings;
    std::string problem;
};

Outcome readPair(std::string_view text) {
    Outcome o{false, {"was", "was"}, {}, {}};
    o.read = tvx::readFlatRecord(text, o.record, o.problem, o.notStrings);
    return o;
}

TEST(FlatRecord, MembersFillTheirFieldsByExactNameInAnyOrder) {
    // "First" differs from the field name in case, so its "x" must not reach the record. "extra"
    // is an array but matches no field, so it is not listed in notStrings.
    Outcome o = readPair(R"({"second": "b", "First": "x", "extra": [1], "first": "a"})");
    EXPECT_TRUE(o.read);
    EXPECT_EQ(o.record.first, "a");
    EXPECT_EQ(o.record.second, "b");
    EXPECT_TRUE(o.notStrings.empty());
}

TEST(FlatRecord, MissingMembersAndValuesThatAreNotStringsLeaveTheirFields) {
    Outcome o = readPair(R"({"first": 3, "unrelated": "u"})");
    // A value of the wrong type does not fail the read; its field is skipped and its name is
    // listed.
    EXPECT_TRUE(o.read);
    EXPECT_EQ(o.record.first, "was");
    EXPECT_EQ(o.record.second, "was");
    EXPECT_EQ(o.notStrings, std::vector<std::string>{"first"});
}

TEST(FlatRecord, TextThatIsNotAnObjectFillsNothingAndSaysWhy) {
    struct Case {
        const char* text;
        const char* problemHolds;
    };
    for (const Case c : {Case{"[]", "expected an object, got an array"}, Case{"\"first\"", "got a string"},
                         Case{"{\"first\": ", "parse error at line 1"}, Case{"", "parse error"}}) {
        SCOPED_TRACE(c.text);
        Outcome o = readPair(c.text);
        EXPECT_FALSE(o.read);
        EXPECT_EQ(o.record.first, "was");
        EXPECT_NE(o.problem.find(c.problemHolds), std::string::npos) << o.problem;
    }
}

} // namespace
