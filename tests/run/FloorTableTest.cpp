// The run's danger table: the shipped one rises floor by floor, and a table
// with a mistake in it is refused with a line naming the file and the member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/FloorTable.h"

namespace {

using Tolvex::FloorRow;
using Tolvex::FloorTable;

// Checks the table from two sides: the shipped one is read once and its neighbouring rows
// compared, while broken JSON texts go through FloorTable::parse together with the file name its
// messages should carry. The refusals are data: a BadTable row holds a text and a piece of the
// expected answer, and one parameterized body runs them all. A last test counts the lines of an
// answer that holds several problems at once. The helper here adds up total() over a row's kinds,
// so floors can be compared by their number of enemies.
int enemiesOf(const FloorRow& r) {
    int n = 0;
    for (const auto& [kind, e] : r.enemies)
        n += e.total();
    return n;
}

TEST(FloorTable, TheShippedTableRisesFloorByFloor) {
    std::string why;
    const std::optional<FloorTable> t = FloorTable::read(&why);
    // Everything below dereferences t, so a table that can't be read ends the test here, with the
    // reader's own reason.
    ASSERT_TRUE(t) << why;
    ASSERT_GE(t->floors.size(), 4u);
    for (size_t i = 1; i < t->floors.size(); ++i) {
        const FloorRow& before = t->floors[i - 1];
        const FloorRow& now = t->floors[i];
        SCOPED_TRACE("floor " + std::to_string(i + 1));
        // Goal and enemy count must grow strictly, while the number of kinds and the elite share
        // may stay level: floors 1 and 2 both have a share of 0.
        EXPECT_GT(now.goal, before.goal);
        EXPECT_GT(enemiesOf(now), enemiesOf(before));
        EXPECT_GE(now.enemies.size(), before.enemies.size()) << "no kind leaves as the floors go down";
        EXPECT_GE(now.elites, before.elites);
    }
    EXPECT_EQ(t->floors[0].elites, 0.0f);
    EXPECT_EQ(t->floors[1].elites, 0.0f);
    EXPECT_GT(t->floors[2].elites, 0.0f) << "elites come from floor 3";
    EXPECT_GT(t->elite.health, 1.0f);
    EXPECT_GT(t->elite.score, 1.0f);
    EXPECT_LE(t->elite.scale, FloorTable::kMaxEliteScale);
    // Past the last row, the last row holds.
    EXPECT_EQ(&t->row(int(t->floors.size()) + 5), &t->floors.back());
    // Compares addresses: rows are numbered from 1, and row() refers to the element in floors
    // itself, not to a copy.
    EXPECT_EQ(&t->row(1), &t->floors.front());
}

struct BadTable {
    const char* name;
    std::string text;
    std::string message; // one line of the answer
};

// GoogleTest finds this overload through the argument's namespace and uses it to print a failing
// case.
void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.name;
}

class FloorTableRefuses : public ::testing::TestWithParam<BadTable> {};

TEST_P(FloorTableRefuses, NamingTheFileAndTheMember) {
    std::string why;
    EXPECT_FALSE(FloorTable::parse(GetParam().text, "runs/floors.json", why));
    // Looks for a part of the answer, so a row may leave out the file name, as those that begin at
    // floors[0] or elite do.
    EXPECT_NE(why.find(GetParam().message), std::string::npos) << why;
}

// One kind with a first batch of 5 and no repeats. A floor built on it makes 5 enemies, so a goal
// of 1 is within reach and a goal of 6 is refused.
const std::string kWalkers = R"("enemies": {"walker": {"first": 5}})";

INSTANTIATE_TEST_SUITE_P(
    Cases, FloorTableRefuses,
    ::testing::Values(
        BadTable{"NotJson", "{", "runs/floors.json: parse error at line 1"},
        BadTable{"NoFloors", "{}", "runs/floors.json: floors: missing"},
        BadTable{"EmptyFloors", R"({"floors": []})", "runs/floors.json: floors: expected an array of floors"},
        BadTable{"NoGoal", "{\"floors\": [{" + kWalkers + "}]}", "runs/floors.json: floors[0].goal: missing"},
        BadTable{"ZeroGoal", "{\"floors\": [{\"goal\": 0, " + kWalkers + "}]}",
                 "floors[0].goal: expected a whole number from 1 to 1000, got 0"},
        BadTable{"GoalPastTheSpawns", "{\"floors\": [{\"goal\": 6, " + kWalkers + "}]}",
                 "floors[0].goal: 6 kills, but the floor's spawners make only 5 enemies"},
        BadTable{"UnknownKind", R"({"floors": [{"goal": 1, "enemies": {"dragon": {"first": 2}}}]})",
                 "floors[0].enemies.dragon: no enemy kind \"dragon\" (prefabs/enemies/dragon.json)"},
        BadTable{"CountOfTheWrongKind",
                 R"({"floors": [{"goal": 1, "enemies": {"walker": {"first": "many"}}}]})",
                 "floors[0].enemies.walker.first: expected a whole number from 0 to 1000, got a string"},
        BadTable{"RepeatsWithoutATimer",
                 R"({"floors": [{"goal": 1, "enemies": {"walker": {"first": 2, "again": 1, "times": 3}}}]})",
                 "floors[0].enemies.walker.every: repeat batches need a time between them above 0"},
        BadTable{"EliteShareAboveOne", "{\"floors\": [{\"goal\": 1, \"elites\": 1.5, " + kWalkers + "}]}",
                 "floors[0].elites: expected a number from 0 to 1, got 1.5"},
        BadTable{"EliteTooLarge",
                 "{\"elite\": {\"scale\": 3}, \"floors\": [{\"goal\": 1, " + kWalkers + "}]}",
                 "elite.scale: expected a number from 1 to 1.5, got 3"},
        BadTable{"UnknownMember", "{\"floors\": [{\"goal\": 1, \"boss\": true, " + kWalkers + "}]}",
                 "floors[0].boss: is not a member here"},
        BadTable{"NoKinds", R"({"floors": [{"goal": 1, "enemies": {}}]})",
                 "floors[0].enemies: names no enemy kind"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloorTable, EveryProblemIsOneLine) {
    std::string why;
    EXPECT_FALSE(
        FloorTable::parse(R"({"floors": [{"goal": 0, "enemies": {"walker": {"first": -1}}, "x": 1}]})",
                          "runs/floors.json", why));
    // Counts the separators and adds 1, so the answer must not end in a newline. Goal 0, first -1
    // and the unknown member x give three lines with two newlines between them, which also shows
    // that parse goes on after the first problem.
    const auto lines = std::count(why.begin(), why.end(), '\n') + 1;
    EXPECT_EQ(lines, 3) << why;
}

} // namespace
