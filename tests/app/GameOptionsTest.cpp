// The game's own flags, read by the engine's parser through the game's hooks.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameSetup.h"

namespace {

struct Parsed {
    std::shared_ptr<Tolvex::GameOptions> options = std::make_shared<Tolvex::GameOptions>();
    tvx::GameFlags flags = Tolvex::gameFlags(options);
    tvx::CommandLineResult result;
};

Parsed parse(std::vector<std::string> args) {
    Parsed p;
    std::vector<const char*> argv{"tolvex"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    p.result = tvx::parseCommandLine(int(argv.size()), argv.data(), p.flags);
    return p;
}

TEST(GameOptions, NoFlagsGiveTheDefaults) {
    const Parsed p = parse({});
    ASSERT_TRUE(p.result.ok()) << p.result.error;
    EXPECT_FALSE(p.options->mobile);
    EXPECT_FALSE(p.options->autoplay);
    EXPECT_TRUE(p.options->adUrl.empty());
    EXPECT_EQ(p.options->adFailLoads, 0);
    EXPECT_EQ(p.options->adFailShows, 0);
}

TEST(GameOptions, EveryFlagIsRead) {
    const Parsed p = parse({"--mobile", "--scene", "2", "--ad-url", "http://127.0.0.1:8080/ids.json",
                            "--ad-fail-loads", "-1", "--ad-fail-shows=2"});
    ASSERT_TRUE(p.result.ok()) << p.result.error;
    EXPECT_TRUE(p.options->mobile);
    EXPECT_EQ(p.options->adUrl, "http://127.0.0.1:8080/ids.json");
    EXPECT_EQ(p.options->adFailLoads, -1);
    EXPECT_EQ(p.options->adFailShows, 2);
    EXPECT_EQ(p.result.options.scene, 2);

    const Parsed a = parse({"--autoplay", "--headless", "--scene", "3"});
    ASSERT_TRUE(a.result.ok()) << a.result.error;
    EXPECT_TRUE(a.options->autoplay);
}

struct BadCase {
    std::vector<std::string> args;
    std::string message;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const auto& a : c.args)
        *os << a << ' ';
}

class BadGameFlags : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadGameFlags, NameTheProblemAndExitWithTwo) {
    const auto& c = GetParam();
    const Parsed p = parse(c.args);
    ASSERT_FALSE(p.result.ok());
    EXPECT_EQ(p.result.error, c.message);
    std::ostringstream out, err;
    const auto code = tvx::handleCommandLine(p.result, out, err, p.flags);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 2);
    EXPECT_EQ(err.str().rfind("tolvex: " + c.message + "\n\nusage: tolvex", 0), 0u) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadGameFlags,
    ::testing::Values(
        BadCase{{"--ad-fail-loads", "-2"}, "--ad-fail-loads expects a count >= 0 or -1, got '-2'"},
        BadCase{{"--ad-fail-shows", "x"}, "--ad-fail-shows expects a count >= 0 or -1, got 'x'"},
        BadCase{{"--ad-fail-shows", "+1"}, "--ad-fail-shows expects a count >= 0 or -1, got '+1'"},
        BadCase{{"--ad-url"}, "--ad-url needs a value (URL)"},
        BadCase{{"--mobile=1"}, "--mobile takes no value"},
        BadCase{{"--autoplay", "--input", "in.json"},
                "--autoplay and --input both drive the input: give one of them"},
        BadCase{{"--mobile", "--autoplay"},
                "--autoplay plays with the keyboard and the controller: leave out --mobile"}));

TEST(GameOptions, HelpIsOneListWithTheGamesFlagsBeforeHelp) {
    const Parsed p = parse({"--help"});
    std::ostringstream out, err;
    const auto code = tvx::handleCommandLine(p.result, out, err, p.flags);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    size_t last = 0;
    for (const char* flag : {"--scene N", "--log FILE", "--mobile", "--autoplay", "--ad-url URL",
                             "--ad-fail-loads N", "--ad-fail-shows N", "--help"}) {
        const size_t at = out.str().find(std::string("  ") + flag);
        ASSERT_NE(at, std::string::npos) << flag;
        EXPECT_GT(at, last) << flag;
        last = at;
    }
}

TEST(GameOptions, TheHooksActOnWhatTheirOwnFlagsRead) {
    const tvx::GameHooks hooks = Tolvex::gameHooks();
    std::vector<const char*> argv{"tolvex", "--autoplay"};
    EXPECT_FALSE(hooks.playsItself());
    ASSERT_TRUE(tvx::parseCommandLine(int(argv.size()), argv.data(), hooks.flags).ok());
    EXPECT_TRUE(hooks.playsItself()) << "the flag reached the options the hooks act on";
    Tolvex::GameOptions preset;
    preset.autoplay = true;
    EXPECT_TRUE(Tolvex::gameHooks(preset).playsItself());
}

} // namespace
