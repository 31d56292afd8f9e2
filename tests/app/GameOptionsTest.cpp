// The game's own flags, read by the engine's parser through the game's hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameSetup.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

namespace {

// The flags write into the options they were built with, so a test reads the outcome through the
// shared pointer. options has to be declared before flags, because members are initialised in
// declaration order and the initialiser of flags uses it.
struct Parsed {
    std::shared_ptr<Tolvex::GameOptions> options = std::make_shared<Tolvex::GameOptions>();
    tvx::GameFlags flags = Tolvex::gameFlags(options);
    tvx::CommandLineResult result;
};

Parsed parse(std::vector<std::string> args) {
    Parsed p;
    // The first entry stands in for the program name, as in a real argv. The other pointers point
    // into args, which lives until this function returns, so the parsing has to happen here.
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
    EXPECT_FALSE(p.options->phone);
    EXPECT_EQ(p.options->dpi, 0.0f);
    EXPECT_FALSE(p.options->safeArea.has_value());
    EXPECT_EQ(p.options->screenDpi(), 0.0f) << "no density: every size stays the layout's";
}

// The expected results for one command line. safeArea is all zeros both when the flag is absent
// and when it is given as zeros.
struct PhoneCase {
    std::vector<std::string> args;
    bool phone;
    float screenDpi;
    tvx::Insets safeArea;
};
// googletest finds this overload through the namespace of the type and prints the arguments in a
// failure, where it would otherwise print raw bytes.
void PrintTo(const PhoneCase& c, std::ostream* os) {
    for (const auto& a : c.args)
        *os << a << ' ';
}

class PhoneFlags : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(PhoneFlags, AreRead) {
    const PhoneCase& c = GetParam();
    const Parsed p = parse(c.args);
    ASSERT_TRUE(p.result.ok()) << p.result.error;
    EXPECT_EQ(p.options->phone, c.phone);
    // Checks the density that results from both flags, not the raw dpi option: --phone alone gives
    // kPhoneDpi, while --phone with --dpi 300 gives 300.
    EXPECT_FLOAT_EQ(p.options->screenDpi(), c.screenDpi);
    // value_or treats a missing safe area like one of four zeros, so this table does not tell the
    // two apart; the test of the defaults checks has_value instead.
    EXPECT_EQ(p.options->safeArea.value_or(tvx::Insets{}), c.safeArea);
}

// 72 and 1000 are the ends of the accepted density range, both inclusive, and the rows use both
// ways of writing a value, after a space and after an equals sign. The safe area 640,0,0,360
// leaves 640 x 360 of the default 1280 x 720 screen, just enough to be accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, PhoneFlags,
    ::testing::Values(PhoneCase{{"--phone"}, true, Tolvex::kPhoneDpi, {}},
                      PhoneCase{{"--phone", "--dpi", "300"}, true, 300, {}},
                      PhoneCase{{"--dpi", "72"}, false, 72, {}}, PhoneCase{{"--dpi=1000"}, false, 1000, {}},
                      PhoneCase{{"--dpi", "403.5"}, false, 403.5f, {}},
                      PhoneCase{{"--phone", "--window", "2400x1080", "--safe-area", "96,0,96,63"},
                                true,
                                Tolvex::kPhoneDpi,
                                {96, 0, 96, 63}},
                      PhoneCase{{"--safe-area", "0,0,0,0"}, false, 0, {}},
                      // Exactly half the width left is still a screen to play on.
                      PhoneCase{{"--safe-area", "640,0,0,360"}, false, 0, {640, 0, 0, 360}},
                      PhoneCase{{"--phone", "--input", "taps.json"}, true, Tolvex::kPhoneDpi, {}}));

TEST(GameOptions, APhonesDensityIsASixAndAHalfInchScreenOf2400By1080) {
    // The diagonal is about 2631.8 pixels, and divided by 6.5 inches that makes about 404.9 dots
    // per inch, so the constant may differ from this by half a dot.
    EXPECT_NEAR(std::hypot(2400.0, 1080.0) / 6.5, Tolvex::kPhoneDpi, 0.5);
}

TEST(GameOptions, EveryFlagIsRead) {
    // The value -1 starts with a dash and must still be read as the value of --ad-fail-loads, not
    // as another flag.
    const Parsed p = parse({"--mobile", "--scene", "2", "--ad-url", "http://127.0.0.1:8080/ids.json",
                            "--ad-fail-loads", "-1", "--ad-fail-shows=2"});
    ASSERT_TRUE(p.result.ok()) << p.result.error;
    EXPECT_TRUE(p.options->mobile);
    EXPECT_EQ(p.options->adUrl, "http://127.0.0.1:8080/ids.json");
    EXPECT_EQ(p.options->adFailLoads, -1);
    EXPECT_EQ(p.options->adFailShows, 2);
    // --scene is the engine's own flag, so its value arrives in the parser's result and not in the
    // game's options.
    EXPECT_EQ(p.result.options.scene, 2);

    // Parsed on its own, because --autoplay is refused together with --mobile.
    const Parsed a = parse({"--autoplay", "--headless", "--scene", "3"});
    ASSERT_TRUE(a.result.ok()) << a.result.error;
    EXPECT_TRUE(a.options->autoplay);
}

// message is the bare error text, without the program name in front and the usage text behind it,
// which are added when the error is printed.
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
    // The returned code is present when the program should end instead of starting the game: 2
    // after a bad command line, 0 after --help.
    const auto code = tvx::handleCommandLine(p.result, out, err, p.flags);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 2);
    // rfind with position 0 can match just at the start, so a result of 0 means that the output
    // begins with the name, the message, a blank line and the usage.
    EXPECT_EQ(err.str().rfind("tolvex: " + c.message + "\n\nusage: tolvex", 0), 0u) << err.str();
}

// The numbers are read strictly: a leading plus sign, trailing letters, an empty field, a trailing
// comma and nan are refused. In the last two rows the text is well formed but too little screen is
// left. 700 + 700 exceeds the width of 1280, and the message says 0 rather than a negative width;
// 1080 - 600 = 480 is less than half the height, 540, and the size comes from --window, not from
// the default.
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
                "--autoplay plays with the keyboard and the controller: leave out --mobile"},
        BadCase{{"--phone", "--autoplay"},
                "--autoplay plays with the keyboard and the controller: leave out --phone"},
        BadCase{{"--phone=1"}, "--phone takes no value"}, BadCase{{"--dpi"}, "--dpi needs a value (N)"},
        BadCase{{"--dpi", "71"}, "--dpi expects dots per inch from 72 to 1000, got '71'"},
        BadCase{{"--dpi", "1000.5"}, "--dpi expects dots per inch from 72 to 1000, got '1000.5'"},
        BadCase{{"--dpi", "nan"}, "--dpi expects dots per inch from 72 to 1000, got 'nan'"},
        BadCase{{"--dpi", "405dpi"}, "--dpi expects dots per inch from 72 to 1000, got '405dpi'"},
        BadCase{{"--dpi", "+405"}, "--dpi expects dots per inch from 72 to 1000, got '+405'"},
        BadCase{{"--safe-area", "1,2,3"},
                "--safe-area expects four pixel counts >= 0 as left,top,right,bottom, got '1,2,3'"},
        BadCase{{"--safe-area", "1,2,3,4,"},
                "--safe-area expects four pixel counts >= 0 as left,top,right,bottom, got '1,2,3,4,'"},
        BadCase{{"--safe-area", "1,,3,4"},
                "--safe-area expects four pixel counts >= 0 as left,top,right,bottom, got '1,,3,4'"},
        BadCase{{"--safe-area", "-1,0,0,0"},
                "--safe-area expects four pixel counts >= 0 as left,top,right,bottom, got '-1,0,0,0'"},
        BadCase{{"--safe-area", "1 2 3 4"},
                "--safe-area expects four pixel counts >= 0 as left,top,right,bottom, got '1 2 3 4'"},
        BadCase{{"--safe-area", "700,0,700,0"},
                "--safe-area 700,0,700,0 leaves 0 x 720 pixels of the 1280 x 720 screen: keep at least half "
                "of its width and of its height"},
        BadCase{{"--window", "2400x1080", "--safe-area", "0,600,0,0"},
                "--safe-area 0,600,0,0 leaves 2400 x 480 pixels of the 2400 x 1080 screen: keep at least "
                "half of its width and of its height"}));

TEST(GameOptions, HelpIsOneListWithTheGamesFlagsBeforeHelp) {
    const Parsed p = parse({"--help"});
    std::ostringstream out, err;
    const auto code = tvx::handleCommandLine(p.result, out, err, p.flags);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    size_t last = 0;
    // Each flag must be found after the one before it, so the list fixes the order as well as the
    // presence: engine flags first, then the game's, then --help. The two spaces are the indent in
    // front of an entry.
    for (const char* flag :
         {"--scene N", "--log FILE", "--mobile", "--autoplay", "--ad-url URL", "--ad-fail-loads N",
          "--ad-fail-shows N", "--phone", "--dpi N", "--safe-area L,T,R,B", "--help"}) {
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
    // Parses straight into the flags inside the hooks, so a true answer from playsItself shows
    // that both share one set of options.
    ASSERT_TRUE(tvx::parseCommandLine(int(argv.size()), argv.data(), hooks.flags).ok());
    EXPECT_TRUE(hooks.playsItself()) << "the flag reached the options the hooks act on";
    // Options can also be handed over ready made, without a command line; the configure test below
    // relies on this form.
    Tolvex::GameOptions preset;
    preset.autoplay = true;
    EXPECT_TRUE(Tolvex::gameHooks(preset).playsItself());
}

// What configure makes of --phone: touch controls held for the run, the
// device taken for a phone, touches only, a phone's density; and of a run
// without it, none of that.
TEST(GameOptions, ThePhoneFlagPlaysAsAPhoneAndARunWithoutItAsBefore) {
    // Settings are shared by the process, so a "mobile" key left from elsewhere would make the
    // check after configure meaningless.
    tvx::Settings::resetInMemory();
    Tolvex::GameOptions phone;
    phone.phone = true;
    phone.safeArea = tvx::Insets{96, 0, 48, 63};
    Tolvex::gameHooks(phone).configure(tvx::CommandLine{});
    EXPECT_TRUE(tvx::Settings::has("mobile"));
    EXPECT_TRUE(tvx::Device::isMobile());
    EXPECT_TRUE(tvx::Input::touchOnly());
    EXPECT_EQ(tvx::Screen::dpi(), Tolvex::kPhoneDpi);
    EXPECT_EQ(tvx::Screen::safeArea(), (tvx::Insets{96, 0, 48, 63}));

    // Takes back just the device override and the settings. The touch mode, the density and the
    // safe area are left as the phone run set them, so the checks below show that a run without
    // --phone sets these back itself.
    tvx::Device::overrideMobile();
    tvx::Settings::resetInMemory();
    Tolvex::gameHooks().configure(tvx::CommandLine{});
    EXPECT_FALSE(tvx::Settings::has("mobile"));
    EXPECT_FALSE(tvx::Device::isMobile());
    EXPECT_FALSE(tvx::Input::touchOnly());
    EXPECT_EQ(tvx::Screen::dpi(), 0.0f);
    EXPECT_EQ(tvx::Screen::safeArea(), tvx::Insets{});

    // A density without --phone must change the screen and nothing else.
    Tolvex::GameOptions dpiOnly;
    dpiOnly.dpi = 300;
    Tolvex::gameHooks(dpiOnly).configure(tvx::CommandLine{});
    EXPECT_EQ(tvx::Screen::dpi(), 300.0f);
    EXPECT_FALSE(tvx::Input::touchOnly()) << "a density alone is no phone";
    EXPECT_FALSE(tvx::Settings::has("mobile"));
    // The density and the engine's state are static, so they are put back for the tests that
    // follow.
    tvx::Screen::setDpi(0);
    tvx::Engine::reset();
}

} // namespace
