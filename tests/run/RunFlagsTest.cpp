// --run and --loadout: read, checked against the weapon records, and a bad one
// is a bad command line (its message, exit code 2).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameSetup.h"

namespace {

// Feeds argument lists through the game's flags and looks at what lands in GameOptions or in the
// error text. gameFlags ties the flags to the shared options, parseCommandLine fills them in, and
// the tests check the result before they read the options. The options member has to stay above
// flags, because members are initialised in order and flags is built from it. Bad command lines
// are table rows that go on through handleCommandLine to the exit code, and one test asks the
// game's hooks which scene comes first.
struct Parsed {
    std::shared_ptr<Tolvex::GameOptions> options = std::make_shared<Tolvex::GameOptions>();
    tvx::GameFlags flags = Tolvex::gameFlags(options);
    tvx::CommandLineResult result;
};

Parsed parse(std::vector<std::string> args) {
    Parsed p;
    // The program's name takes argv[0], so callers pass the flags alone. The pointers added below
    // point into args, which as a parameter by value lives until the parsing is done.
    std::vector<const char*> argv{"tolvex"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    p.result = tvx::parseCommandLine(int(argv.size()), argv.data(), p.flags);
    return p;
}

TEST(RunFlags, RunAndLoadoutAreRead) {
    const Parsed none = parse({});
    ASSERT_TRUE(none.result.ok());
    EXPECT_FALSE(none.options->run);
    EXPECT_FALSE(none.options->loadout);

    const Parsed bare = parse({"--run", "--headless"});
    ASSERT_TRUE(bare.result.ok()) << bare.result.error;
    EXPECT_TRUE(bare.options->run);
    EXPECT_FALSE(bare.options->loadout) << "the last run's loadout, read when the run starts";

    const Parsed p = parse({"--run", "--loadout", "3,1,3"});
    ASSERT_TRUE(p.result.ok()) << p.result.error;
    ASSERT_TRUE(p.options->loadout);
    EXPECT_EQ(*p.options->loadout, (std::vector<int>{3, 1})) << "in the order given, once each";

    // The value may also be joined to its flag by an equals sign, as one argument.
    const Parsed a = parse({"--run", "--autoplay", "--loadout=8"});
    ASSERT_TRUE(a.result.ok()) << a.result.error;
    EXPECT_EQ(*a.options->loadout, (std::vector<int>{8}));
}

TEST(RunFlags, TheRunStartsOnTheFirstFloor) {
    // firstScene is given a scene number and answers with the one to load: without a run 3 stays
    // 3, with a run 0 becomes 2.
    const tvx::GameHooks plain = Tolvex::gameHooks();
    EXPECT_EQ(plain.firstScene(3), 3) << "without --run, --scene decides";
    Tolvex::GameOptions preset;
    preset.run = true;
    EXPECT_EQ(Tolvex::gameHooks(preset).firstScene(0), 2) << "floor 1 is the cave";
}

struct BadCase {
    std::vector<std::string> args;
    std::string message;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const auto& a : c.args)
        *os << a << ' ';
}

class BadRunFlags : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRunFlags, NameTheProblemAndExitWithTwo) {
    const auto& c = GetParam();
    const Parsed p = parse(c.args);
    ASSERT_FALSE(p.result.ok());
    // The whole text is compared, so any change of wording in these messages has to be made in the
    // table too.
    EXPECT_EQ(p.result.error, c.message);
    std::ostringstream out, err;
    const auto code = tvx::handleCommandLine(p.result, out, err, p.flags);
    // An empty optional would mean that there is no exit code, so it is ruled out before the next
    // line dereferences it.
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadRunFlags,
    ::testing::Values(
        BadCase{{"--run", "--loadout", "9"},
                "--loadout expects weapon numbers from 1 to 8, got '9' (there is no weapon 9)"},
        BadCase{{"--run", "--loadout", "0,2"},
                "--loadout expects weapon numbers from 1 to 8, got '0,2' (there is no weapon 0)"},
        BadCase{{"--run", "--loadout", "1,,2"},
                "--loadout expects weapon numbers separated by commas (1 to 8), got '1,,2'"},
        BadCase{{"--run", "--loadout", "1,"},
                "--loadout expects weapon numbers separated by commas (1 to 8), got '1,'"},
        BadCase{{"--run", "--loadout", "laser"},
                "--loadout expects weapon numbers separated by commas (1 to 8), got 'laser'"},
        BadCase{{"--run", "--loadout"}, "--loadout needs a value (N,M)"},
        BadCase{{"--loadout", "1"}, "--loadout chooses a run's weapons: give --run too"},
        BadCase{{"--run", "--scene", "3"}, "--run starts on its first floor, in the cave: leave out --scene"},
        BadCase{{"--run=1"}, "--run takes no value"}));

} // namespace
