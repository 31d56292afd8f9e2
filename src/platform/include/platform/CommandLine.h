#pragma once
// The `tolvex` command line. parseCommandLine() never exits or prints; the app
// hands its result to handleCommandLine(), which prints help or the problem with
// the usage text and says which exit code to leave with (2 for a bad command line).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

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
    bool mobile = false;          // --mobile: touch controls as on a phone
    int windowWidth = 0;          // --window WxH: the window's size; 0 keeps the default
    int windowHeight = 0;         // (headless, the screen the widgets lay out on)
    std::string input;            // --input FILE: recorded input to replay
    bool autoplay = false;        // --autoplay: the game's own player feeds the input (GameHooks::autoplay)
    std::string dump;             // --dump FILE: state written at the end of the run
    std::string screenshot;       // --screenshot FILE.png
    int64_t atFrame = -1;         // --at-frame N: the frame the screenshot is taken at; -1 is the last
    std::string log;              // --log FILE: log lines copied to this file
    std::string adUrl;            // --ad-url URL: the ad-unit document for this run ("" keeps the scene's)
    int adFailLoads = 0; // --ad-fail-loads N: the house network fails the next N ad loads (-1 every one)
    int adFailShows = 0; // --ad-fail-shows N: and the next N showings
    bool help = false;   // --help
};

struct CommandLineResult {
    CommandLine options;
    std::string error; // names the flag and what is wrong; empty when the line was good
    bool ok() const { return error.empty(); }
};

// Flags take their value as the next argument or after '=' (--scene=2).
CommandLineResult parseCommandLine(int argc, const char* const* argv);
std::string commandLineUsage(std::string_view program = "tolvex");
// Prints help to `out` (exit 0) or the problem and usage to `err` (exit 2); returns
// std::nullopt when the program should go on and run.
std::optional<int> handleCommandLine(const CommandLineResult& result, std::ostream& out, std::ostream& err,
                                     std::string_view program = "tolvex");

} // namespace tvx
