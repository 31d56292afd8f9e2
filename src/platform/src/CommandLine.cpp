/*
 * Turns the program's arguments into options, or into one error message that names the offending
 * flag. A single static table holds each engine flag's name, value placeholder, help text and
 * setter, and both parsing and the usage text read it, so a new engine flag is one more entry
 * there. The parser stops at the first bad argument. Checks that involve several flags wait until
 * the whole line is read, so the order of flags does not matter. The result then goes to a handler
 * that prints and yields an exit code, or lets the run go on.
 */
#include "platform/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/Time.h"

namespace tvx {
namespace {

// A week: longer than any soak, short enough that the clock arithmetic cannot overflow.
constexpr int64_t kMaxRunSeconds = 7 * 24 * 3600;

using Setter = std::function<std::string(CommandLine&, const std::string& value)>;

// An empty string from `set` means the value was taken. Anything else is the rest of a sentence:
// the parser puts the flag's name in front, as in "--scene expects a scene number >= 0, got 'x'".
struct Flag {
    std::string_view name;
    std::string_view valueName; // empty: a switch without a value
    std::string_view help;
    Setter set;
};

// Succeeds only if the whole text is one number that fits Int: "12x", " 12", "+12" and an
// overflowing value all fail, and so does "-1" for an unsigned type. After "12x" `out` already
// holds 12, so callers must go by the result, not by `out`.
template <class Int> bool parseInt(const std::string& text, Int& out) {
    if (text.empty() || text[0] == '+') return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// The extension's case does not matter, but a name must stand before it: "a.PNG" passes, ".png"
// and "shots/.png" do not.
bool endsWithPng(const std::string& path) {
    if (path.size() < 5) return false; // a name before the extension
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png" && path[path.size() - 5] != '/';
}

// Built on the first call and kept until the process ends; findFlag and commandLineUsage hold
// references and pointers into it.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--scene", "N", "start in scene N of the build list (default 0, its first)",
         [](CommandLine& c, const std::string& v) -> std::string {
             // The number is stored before its range is tested, so after an error the options can
             // hold a rejected value; use them only when the result is ok().
             if (!parseInt(v, c.scene) || c.scene < 0) return "expects a scene number >= 0, got " + quoted(v);
             return {};
         }},
        {"--headless", "", "run without a window or audio, with a fixed frame time",
         [](CommandLine& c, const std::string&) -> std::string {
             c.headless = true;
             return {};
         }},
        {"--frames", "F", "quit after F frames",
         [](CommandLine& c, const std::string& v) -> std::string {
             if (!parseInt(v, c.frames) || c.frames < 0)
                 return "expects a frame count >= 0, got " + quoted(v);
             return {};
         }},
        {"--seconds", "S", "quit after S seconds of real time (1 to 604800)",
         [](CommandLine& c, const std::string& v) -> std::string {
             // The limit is kMaxRunSeconds, 7 * 24 * 3600 = 604800. The help and the message spell
             // it out by hand and must change with it.
             if (!parseInt(v, c.seconds) || c.seconds < 1 || c.seconds > kMaxRunSeconds)
                 return "expects whole seconds from 1 to 604800, got " + quoted(v);
             return {};
         }},
        {"--seed", "S", "seed of the random generator (unsigned 64-bit)",
         [](CommandLine& c, const std::string& v) -> std::string {
             uint64_t s = 0;
             if (!parseInt(v, s)) return "expects an unsigned integer, got " + quoted(v);
             c.seed = s;
             return {};
         }},
        {"--fixed-dt", "SECONDS", "fixed frame time, 0.0001 to 0.25 (headless default 1/60)",
         [](CommandLine& c, const std::string& v) -> std::string {
             // from_chars also reads "inf" and "nan". A NaN would pass both range comparisons
             // below, which is why finiteness is tested on its own.
             double d = 0;
             const char* end = v.data() + v.size();
             const auto [ptr, ec] = std::from_chars(v.data(), end, d);
             // Longer frames would be clipped by the engine and game time would lag real
             // time; far shorter ones round to nothing in the engine's float clock.
             if (v.empty() || ec != std::errc() || ptr != end || !std::isfinite(d) ||
                 d < CommandLine::kMinFixedDt || d > double(Time::kMaxDeltaTime))
                 return "expects seconds from 0.0001 to 0.25, got " + quoted(v);
             c.fixedDt = d;
             return {};
         }},
        {"--prefs", "DIR", "folder of the stored settings (default: the user's data folder)",
         [](CommandLine& c, const std::string& v) -> std::string {
             c.prefs = v;
             return {};
         }},
        {"--window", "WxH", "window size in pixels, 320x240 to 8192x8192 (default 1280x720)",
         [](CommandLine& c, const std::string& v) -> std::string {
             // Splits at the first 'x': "2400x1080" gives 2400 and 1080, while "800x600x2" fails
             // because "600x2" is not a whole number.
             const size_t x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) ||
                 w < 320 || h < 240 || w > 8192 || h > 8192)
                 return "expects a size like 2400x1080, 320x240 to 8192x8192, got " + quoted(v);
             // Stored only once both halves are valid, so a bad size never leaves half of itself
             // behind.
             c.windowWidth = w;
             c.windowHeight = h;
             return {};
         }},
        {"--input", "FILE", "replay recorded input from FILE",
         [](CommandLine& c, const std::string& v) -> std::string {
             c.input = v;
             return {};
         }},
        {"--dump", "FILE", "write the game state to FILE at the end of the run",
         [](CommandLine& c, const std::string& v) -> std::string {
             c.dump = v;
             return {};
         }},
        {"--screenshot", "FILE.png", "save a screenshot as PNG",
         [](CommandLine& c, const std::string& v) -> std::string {
             if (!endsWithPng(v)) return "expects a file name ending in .png, got " + quoted(v);
             c.screenshot = v;
             return {};
         }},
        {"--at-frame", "N", "take the screenshot at frame N (default: the last frame)",
         [](CommandLine& c, const std::string& v) -> std::string {
             if (!parseInt(v, c.atFrame) || c.atFrame < 0)
                 return "expects a frame number >= 0, got " + quoted(v);
             return {};
         }},
        {"--log", "FILE", "copy log lines to FILE",
         [](CommandLine& c, const std::string& v) -> std::string {
             c.log = v;
             return {};
         }},
        {"--help", "", "show this help and exit",
         [](CommandLine& c, const std::string&) -> std::string {
             c.help = true;
             return {};
         }},
    };
    return table;
}

// One flag as the parser and the usage see it, the engine's or the game's.
struct FoundFlag {
    std::string_view valueName;
    std::function<std::string(const std::string& value)> set;
};

// Engine flags are searched first, so a game flag of the same name is never reached. The returned
// setter keeps a reference to `into`, which must outlive it.
std::optional<FoundFlag> findFlag(std::string_view name, CommandLine& into, const GameFlags& game) {
    for (const Flag& f : flags())
        if (f.name == name)
            return FoundFlag{f.valueName, [&f, &into](const std::string& v) { return f.set(into, v); }};
    for (const CommandLineFlag& f : game.flags)
        if (f.name == name) return FoundFlag{f.valueName, f.set};
    return std::nullopt;
}

void appendUsageLine(std::string& s, std::string_view name, std::string_view valueName,
                     std::string_view help) {
    std::string left = "  ";
    left.append(name);
    if (!valueName.empty()) left.append(" ").append(valueName);
    // Help texts line up at column 26; a longer left part still gets two spaces before its help.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    s.append(left).append(help).append("\n");
}

// What the engine's flags cannot be together; empty when they can.
std::string engineProblem(const CommandLine& c) {
    if (!c.screenshot.empty() && c.headless)
        return "--screenshot needs a window: nothing is drawn with --headless";
    // Frames count from 0, so with --frames 100 the last one a screenshot can name is 99. A
    // negative number here counts as not given.
    if (c.atFrame >= 0 && c.frames >= 0 && c.atFrame >= c.frames)
        return "--at-frame " + std::to_string(c.atFrame) + " is at or past --frames " +
               std::to_string(c.frames) + ": the run ends before that frame";
    return {};
}

} // namespace

CommandLineResult parseCommandLine(int argc, const char* const* argv, const GameFlags& game) {
    CommandLineResult r;
    bool fixedDtGiven = false;
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty string, which the prefix test below rejects as an
        // unexpected argument.
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg.rfind("--", 0) != 0) {
            r.error = "unexpected argument " + quoted(arg);
            return r;
        }
        // Only the first '=' separates: "--log=a=b" is the flag --log with the value "a=b".
        // Without one, eq is npos and substr takes the whole argument as the name.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const std::optional<FoundFlag> flag = findFlag(name, r.options, game);
        if (!flag) {
            r.error = "unknown flag " + quoted(name);
            return r;
        }
        std::string value;
        if (flag->valueName.empty()) {
            // Even "--headless=" with nothing after the sign is refused.
            if (eq != std::string::npos) {
                r.error = name + " takes no value";
                return r;
            }
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else {
            // A following flag is a forgotten value, not a value that starts with "--".
            if (i + 1 >= argc || !argv[i + 1] || std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
                r.error = name + " needs a value (" + std::string(flag->valueName) + ")";
                return r;
            }
            // Advancing i keeps the loop from reading the value as an argument. A single dash gets
            // this far, so "--scene -5" is turned down by the setter's range test; a value
            // starting with "--" has to be written with '='.
            value = argv[++i];
        }
        // Catches both "--log=" and an empty argument after the flag, so setters of flags with a
        // value never see an empty one.
        if (!flag->valueName.empty() && value.empty()) {
            r.error = name + " needs a value (" + std::string(flag->valueName) + ")";
            return r;
        }
        // A switch's setter gets an empty string. A game flag without a setter is accepted and has
        // no effect. When a flag is repeated, the later value overwrites the earlier.
        if (std::string problem = flag->set ? flag->set(value) : std::string(); !problem.empty()) {
            r.error = name + " " + problem;
            return r;
        }
        if (name == "--fixed-dt") fixedDtGiven = true;
    }
    r.error = engineProblem(r.options);
    // The game's check runs only on options the engine accepts, and before the headless frame time
    // is filled in below.
    if (r.error.empty() && game.check) r.error = game.check(r.options);
    if (!r.ok()) return r;
    // Done after the loop so that an explicit --fixed-dt wins whether it stands before or after
    // --headless.
    if (r.options.headless && !fixedDtGiven) r.options.fixedDt = CommandLine::kHeadlessFrameSeconds;
    return r;
}

bool parseFlagInt(const std::string& text, int& out) {
    return parseInt(text, out);
}

std::string commandLineUsage(const GameFlags& game, std::string_view program) {
    std::string s = "usage: ";
    s.append(program).append(" [flags]\n\nflags:\n");
    // One list: the engine's flags, the game's, and --help last.
    const Flag* help = nullptr;
    for (const Flag& f : flags()) {
        if (f.name == "--help") {
            help = &f;
            continue;
        }
        appendUsageLine(s, f.name, f.valueName, f.help);
    }
    for (const CommandLineFlag& f : game.flags)
        appendUsageLine(s, f.name, f.valueName, f.help);
    if (help) appendUsageLine(s, help->name, help->valueName, help->help);
    return s;
}

// Returns the exit code to end with, or nullopt when the program should go on and run. Errors are
// looked at first, so --help next to a bad argument prints the error and usage to `err` instead of
// plain help to `out`.
std::optional<int> handleCommandLine(const CommandLineResult& result, std::ostream& out, std::ostream& err,
                                     const GameFlags& game, std::string_view program) {
    if (!result.ok()) {
        err << program << ": " << result.error << "\n\n" << commandLineUsage(game, program);
        return CommandLine::kUsageExitCode;
    }
    if (result.options.help) {
        out << commandLineUsage(game, program);
        return 0;
    }
    return std::nullopt;
}

} // namespace tvx
