#pragma once
// The `tolvex` command line. parseCommandLine() never exits or prints; the app
// hands its result to handleCommandLine(), which prints help or the problem with
// the usage text and says which exit code to leave with (2 for a bad command line).
// The engine reads its own flags into CommandLine; a game adds its own flags
// (GameFlags), which the same parser reads and the same usage text lists.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

struct CommandLine {
    static constexpr int kUsageExitCode = 2;
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
    // The shortest --fixed-dt: a tenth of a millisecond, ten thousand frames a game second.
    static constexpr double kMinFixedDt = 1e-4;

    int scene = 0;                // --scene N: the scene to start in
    bool headless = false;        // --headless: no window, no audio, fixed frame time
    int64_t frames = -1;          // --frames F: quit after F frames; -1 runs until asked to quit
    int64_t seconds = -1;         // --seconds S: quit after S seconds of real time, whichever of
                                  // this and --frames comes first (long unattended runs)
    std::optional<uint64_t> seed; // --seed S: unset lets the app choose
    double fixedDt = 0.0;         // --fixed-dt SECONDS per frame; 0 follows the real clock
                                  // (headless runs get kHeadlessFrameSeconds when none is given)
    std::string prefs;            // --prefs DIR: folder of settings.json; "" is the user's data folder
    int windowWidth = 0;          // --window WxH: the window's size; 0 keeps the default
    int windowHeight = 0;         // (headless, the screen the widgets lay out on)
    std::string input;            // --input FILE: recorded input to replay
    std::string dump;             // --dump FILE: state written at the end of the run
    std::string screenshot;       // --screenshot FILE.png: needs a window
    int64_t atFrame = -1;         // --at-frame N: the frame the screenshot is taken at, before --frames;
                                  // -1 is the last
    std::string log;              // --log FILE: log lines copied to this file
    bool help = false;            // --help
};

// A flag of the game's own, listed in the usage after the engine's.
struct CommandLineFlag {
    std::string name;      // "--mobile"
    std::string valueName; // "N", "URL"; empty for a switch without a value
    std::string help;      // the usage line's text
    // Keeps the value (empty for a switch) where the game reads it; returns
    // what is wrong with it, as "expects ..., got '...'" (empty when good).
    std::function<std::string(const std::string& value)> set;
};

struct GameFlags {
    std::vector<CommandLineFlag> flags;
    // Runs once every flag is read: what is wrong with the flags together
    // (two that both drive the input), or empty when the line is good.
    std::function<std::string(const CommandLine&)> check;
};

struct CommandLineResult {
    CommandLine options;
    std::string error; // names the flag and what is wrong; empty when the line was good
    bool ok() const { return error.empty(); }
};

// Flags take their value as the next argument or after '=' (--scene=2). A game
// flag that has an engine flag's name is never reached: the engine's wins.
CommandLineResult parseCommandLine(int argc, const char* const* argv, const GameFlags& game = {});
std::string commandLineUsage(const GameFlags& game = {}, std::string_view program = "tolvex");
// A flag's whole value as a decimal integer, as the engine's flags read theirs
// (no '+', nothing after the digits); false when it is not one or does not fit.
bool parseFlagInt(const std::string& text, int& out);
// Prints help to `out` (exit 0) or the problem and usage to `err` (exit 2); returns
// std::nullopt when the program should go on and run.
std::optional<int> handleCommandLine(const CommandLineResult& result, std::ostream& out, std::ostream& err,
                                     const GameFlags& game = {}, std::string_view program = "tolvex");

} // namespace tvx
