/*
 * Follows a command line from raw words to an exit code. The parse() helper builds an argv and
 * hands it to tvx::parseCommandLine, whose result carries the options read or one error text.
 * FakeGame adds a game's own flags, so that engine and game flags pass through the same parser and
 * usage list. handleCommandLine then turns a result into an exit code with text on one of two
 * streams, or into no code when the program should go on. Lines that must be refused sit in a
 * table run by one parameterised test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/CommandLine.h"

namespace {

// Without a second argument the parser knows the engine's flags alone.
tvx::CommandLineResult parse(std::vector<std::string> args, const tvx::GameFlags& game = {}) {
    // The first word is the program's name, which the parser must skip rather than refuse as an
    // unexpected argument. The other pointers borrow from args, so args must live until the parser
    // returns; as a parameter it does.
    std::vector<const char*> argv{"tolvex"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return tvx::parseCommandLine(int(argv.size()), argv.data(), game);
}

// A game's flags as the engine sees them: a switch, a value it checks, and a
// rule between a game flag and an engine one.
struct FakeGame {
    // Set by the --fast handler and read by the check, which is how a rule can join a game flag to
    // an engine one.
    bool fast = false;
    std::string level;
    // The handlers and the check capture this, so the FakeGame must stay in place and outlive the
    // flags it returns.
    tvx::GameFlags flags() {
        tvx::GameFlags g;
        // Each entry is a name, a value placeholder, a help text and a handler. An empty
        // placeholder makes a switch: --fast=yes is refused with "takes no value", while --level
        // alone is refused with "needs a value (NAME)".
        g.flags = {{"--fast", "", "play fast",
                    [this](const std::string&) -> std::string {
                        fast = true;
                        // An empty string means the flag was accepted; other text is the reason
                        // for refusing it.
                        return {};
                    }},
                   {"--level", "NAME", "start in level NAME", [this](const std::string& v) -> std::string {
                        // Only the tail of the message is returned. The parser puts the flag's
                        // name in front, giving "--level expects a level, got 'none'", and level
                        // keeps its old value.
                        if (v == "none") return "expects a level, got 'none'";
                        level = v;
                        return {};
                    }}};
        // Needs the outcome of the whole line: fast comes from the handler above and headless from
        // the engine's options, so neither flag's handler could judge the pair alone.
        g.check = [this](const tvx::CommandLine& c) -> std::string {
            return fast && c.headless ? "--fast needs a window" : "";
        };
        return g;
    }
};

TEST(CommandLine, NoFlagsGiveTheDefaults) {
    const auto r = parse({});
    ASSERT_TRUE(r.ok()) << r.error;
    const tvx::CommandLine& c = r.options;
    EXPECT_EQ(c.scene, 0);
    EXPECT_FALSE(c.headless);
    // -1 marks a count that was not given, because 0 is a value the user may ask for. The same
    // mark serves atFrame below.
    EXPECT_EQ(c.frames, -1);
    EXPECT_EQ(c.seconds, -1);
    // An optional is needed here: the full unsigned 64-bit range is valid, which leaves no number
    // free to mean "not given".
    EXPECT_FALSE(c.seed.has_value());
    // Zero lies outside the accepted 0.0001 to 0.25, so it can't be mistaken for a step the user
    // chose.
    EXPECT_EQ(c.fixedDt, 0.0);
    EXPECT_TRUE(c.prefs.empty());
    EXPECT_EQ(c.atFrame, -1);
    EXPECT_FALSE(c.help);
}

TEST(CommandLine, EveryFlagIsRead) {
    // Both spellings are mixed on purpose, "--flag value" and "--flag=value". The line must also
    // satisfy the rules between flags: frame 30 comes before the end of 600 frames, and a
    // screenshot is allowed because --headless is absent.
    const auto r = parse({"--scene",
                          "2",
                          "--frames",
                          "600",
                          "--seconds=3600",
                          "--seed",
                          "18446744073709551615",
                          "--fixed-dt",
                          "0.02",
                          "--prefs",
                          "/tmp/p",
                          "--window",
                          "2400x1080",
                          "--input",
                          "in.json",
                          "--dump",
                          "out.json",
                          "--screenshot",
                          "shot.PNG",
                          "--at-frame",
                          "30",
                          "--log=run.log"});
    ASSERT_TRUE(r.ok()) << r.error;
    const tvx::CommandLine& c = r.options;
    EXPECT_EQ(c.scene, 2);
    EXPECT_EQ(c.frames, 600);
    EXPECT_EQ(c.seconds, 3600);
    // This is 2^64 - 1, the largest seed; reading it through a signed type would lose it.
    EXPECT_EQ(c.seed, 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(c.fixedDt, 0.02);
    EXPECT_EQ(c.prefs, "/tmp/p");
    EXPECT_EQ(c.windowWidth, 2400);
    EXPECT_EQ(c.windowHeight, 1080);
    EXPECT_EQ(c.input, "in.json");
    EXPECT_EQ(c.dump, "out.json");
    // The .png ending is matched without regard to case, and the name is kept as typed.
    EXPECT_EQ(c.screenshot, "shot.PNG");
    EXPECT_EQ(c.atFrame, 30);
    EXPECT_EQ(c.log, "run.log");
}

TEST(CommandLine, HeadlessRunsGetASixtiethOfASecondUnlessTold) {
    EXPECT_TRUE(parse({"--headless"}).options.headless);
    EXPECT_DOUBLE_EQ(parse({"--headless"}).options.fixedDt, 1.0 / 60.0);
    // The step comes before --headless here, so the sixtieth must fill in only a missing step and
    // not overwrite one already read.
    EXPECT_DOUBLE_EQ(parse({"--fixed-dt", "0.05", "--headless"}).options.fixedDt, 0.05);
    EXPECT_DOUBLE_EQ(parse({"--fixed-dt=0.1"}).options.fixedDt, 0.1);
    EXPECT_DOUBLE_EQ(parse({"--fixed-dt", "0.25"}).options.fixedDt, 0.25)
        << "the longest frame the engine takes whole";
    EXPECT_DOUBLE_EQ(parse({"--fixed-dt", "0.0001"}).options.fixedDt, 0.0001) << "the shortest";
}

TEST(CommandLine, TheGamesFlagsAreReadBesideTheEngines) {
    FakeGame game;
    const auto r = parse({"--fast", "--scene", "3", "--level=caves"}, game.flags());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(game.fast);
    EXPECT_EQ(game.level, "caves");
    EXPECT_EQ(r.options.scene, 3);
    // The same word that passed above is refused when no game flags are handed in.
    EXPECT_EQ(parse({"--fast"}).error, "unknown flag '--fast'")
        << "an engine without the game knows no such flag";
}

TEST(CommandLine, AScreenshotFrameBeforeTheLastIsKept) {
    // Frames count from 0, so 60 frames are 0 to 59 and 59 is the highest number accepted; the
    // table below refuses 60.
    const auto r = parse({"--frames", "60", "--at-frame", "59", "--screenshot", "s.png"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.atFrame, 59);
    EXPECT_TRUE(parse({"--at-frame", "5000"}).ok()) << "without --frames the run may reach any frame";
}

TEST(CommandLine, LaterFlagsWin) {
    EXPECT_EQ(parse({"--scene", "1", "--scene", "4"}).options.scene, 4);
}

// The message is the parser's bare error. handleCommandLine adds the "tolvex: " prefix and the
// usage after it.
struct BadCase {
    std::vector<std::string> args;
    std::string message;
};
// GoogleTest finds this by the argument's type, so it must stay in the same namespace as BadCase;
// it makes a failing case show its command line instead of raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const auto& a : c.args)
        *os << a << ' ';
}

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, NamesTheProblemAndExitsWithTwo) {
    const auto& c = GetParam();
    FakeGame game;
    const tvx::GameFlags flags = game.flags();
    // The same flags go to the parser and to handleCommandLine, since the second needs them to
    // list the game's flags in the usage.
    const auto r = parse(c.args, flags);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.message);

    std::ostringstream out, err;
    const auto code = tvx::handleCommandLine(r, out, err, flags);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 2);
    EXPECT_TRUE(out.str().empty());
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // error line comes first.
    EXPECT_EQ(err.str().rfind("tolvex: " + c.message + "\n", 0), 0u) << err.str();
    EXPECT_NE(err.str().find("usage: tolvex"), std::string::npos);
    EXPECT_NE(err.str().find("  --level NAME"), std::string::npos) << "the usage lists the game's flags too";
}

// A word starting with two dashes is not taken as a value, so "--scene --headless" lacks one,
// whereas "-1" is taken and then fails the range. 99999999999 is all digits but too large for an
// int. The --at-frame cases put the two flags in both orders, so that rule has to wait for the end
// of the line.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown flag '--bogus'"},
        BadCase{{"--scene=2x"}, "--scene expects a scene number >= 0, got '2x'"},
        BadCase{{"--scene", "-1"}, "--scene expects a scene number >= 0, got '-1'"},
        BadCase{{"--scene", "99999999999"}, "--scene expects a scene number >= 0, got '99999999999'"},
        BadCase{{"--scene"}, "--scene needs a value (N)"},
        BadCase{{"--scene", "--headless"}, "--scene needs a value (N)"},
        BadCase{{"--frames", "ten"}, "--frames expects a frame count >= 0, got 'ten'"},
        BadCase{{"--seconds", "0"}, "--seconds expects whole seconds from 1 to 604800, got '0'"},
        BadCase{{"--seconds", "1.5"}, "--seconds expects whole seconds from 1 to 604800, got '1.5'"},
        BadCase{{"--seconds", "604801"}, "--seconds expects whole seconds from 1 to 604800, got '604801'"},
        BadCase{{"--seed", "-5"}, "--seed expects an unsigned integer, got '-5'"},
        BadCase{{"--seed", "+5"}, "--seed expects an unsigned integer, got '+5'"},
        BadCase{{"--fixed-dt", "0"}, "--fixed-dt expects seconds from 0.0001 to 0.25, got '0'"},
        BadCase{{"--fixed-dt", "nan"}, "--fixed-dt expects seconds from 0.0001 to 0.25, got 'nan'"},
        BadCase{{"--fixed-dt", "2"}, "--fixed-dt expects seconds from 0.0001 to 0.25, got '2'"},
        BadCase{{"--fixed-dt", "0.5"}, "--fixed-dt expects seconds from 0.0001 to 0.25, got '0.5'"},
        // Positive as a double, zero as the engine's float clock: time would stand still.
        BadCase{{"--fixed-dt", "1e-300"}, "--fixed-dt expects seconds from 0.0001 to 0.25, got '1e-300'"},
        BadCase{{"--fixed-dt", "0.00009"}, "--fixed-dt expects seconds from 0.0001 to 0.25, got '0.00009'"},
        BadCase{{"--prefs="}, "--prefs needs a value (DIR)"},
        BadCase{{"--window", "2400"},
                "--window expects a size like 2400x1080, 320x240 to 8192x8192, got '2400'"},
        BadCase{{"--window", "100x100"},
                "--window expects a size like 2400x1080, 320x240 to 8192x8192, got '100x100'"},
        BadCase{{"--window", "2400x-5"},
                "--window expects a size like 2400x1080, 320x240 to 8192x8192, got '2400x-5'"},
        BadCase{{"--screenshot", "shot.jpg"},
                "--screenshot expects a file name ending in .png, got 'shot.jpg'"},
        BadCase{{"--at-frame", "1.5"}, "--at-frame expects a frame number >= 0, got '1.5'"},
        BadCase{{"--screenshot", "shot.png", "--headless"},
                "--screenshot needs a window: nothing is drawn with --headless"},
        // Frames count from 0: --frames 60 plays frames 0 to 59.
        BadCase{{"--frames", "60", "--at-frame", "60"},
                "--at-frame 60 is at or past --frames 60: the run ends before that frame"},
        BadCase{{"--at-frame=100", "--frames=60", "--screenshot=s.png"},
                "--at-frame 100 is at or past --frames 60: the run ends before that frame"},
        BadCase{{"--frames", "0", "--at-frame", "0"},
                "--at-frame 0 is at or past --frames 0: the run ends before that frame"},
        BadCase{{"--headless=yes"}, "--headless takes no value"},
        // The game's flags are refused as the engine's are, with the same words.
        BadCase{{"--level", "none"}, "--level expects a level, got 'none'"},
        BadCase{{"--level"}, "--level needs a value (NAME)"},
        BadCase{{"--fast=yes"}, "--fast takes no value"},
        BadCase{{"--headless", "--fast"}, "--fast needs a window"},
        BadCase{{"scene2"}, "unexpected argument 'scene2'"}, BadCase{{"-h"}, "unexpected argument '-h'"}));

TEST(CommandLine, HelpPrintsOneListAndExitsWithZero) {
    FakeGame game;
    const tvx::GameFlags flags = game.flags();
    std::ostringstream out, err;
    const auto code = tvx::handleCommandLine(parse({"--help"}, flags), out, err, flags);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(err.str().empty());
    // The engine's flags, then the game's, then --help.
    size_t last = 0;
    // Each name must be found further on than the one before it, which checks presence and order
    // together.
    for (const char* flag :
         {"--scene N", "--headless", "--frames F", "--seconds S", "--seed S", "--fixed-dt SECONDS",
          "--prefs DIR", "--window WxH", "--input FILE", "--dump FILE", "--screenshot FILE.png",
          "--at-frame N", "--log FILE", "--fast  ", "--level NAME", "--help"}) {
        // The two leading spaces tie the match to an indented list entry, so a flag named
        // elsewhere in running text is less likely to match.
        const size_t at = out.str().find(std::string("  ") + flag);
        ASSERT_NE(at, std::string::npos) << flag;
        EXPECT_GT(at, last) << flag;
        last = at;
    }
    EXPECT_NE(out.str().find("  --level NAME            start in level NAME\n"), std::string::npos)
        << out.str();
}

TEST(CommandLine, AGoodLineLetsTheProgramRun) {
    std::ostringstream out, err;
    // No code means "carry on": the caller exits only when it is handed one.
    EXPECT_FALSE(tvx::handleCommandLine(parse({"--headless", "--frames", "3"}), out, err).has_value());
    EXPECT_TRUE(out.str().empty() && err.str().empty());
}

} // namespace
