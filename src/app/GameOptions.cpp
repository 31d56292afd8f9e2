/*
 * Binds command-line flags to one shared GameOptions and refuses values or combinations the game
 * cannot run with. gameFlags() fills a table of handlers, and each returns an empty string when it
 * took its value or the reason when it did not. A handler sees one flag at a time, so rules that
 * span several flags sit in the check, which has to run once all the flags are read. Handlers and
 * check hold the same shared pointer, so the check judges what the handlers stored.
 */
#include "app/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "run/Run.h"

namespace Tolvex {
namespace {

// -1 is the only negative count let through, as it stands for every load or show: "3" and "-1"
// pass, while "-2" parses and is then refused by the range test.
std::string readFailCount(const std::string& value, int& out) {
    if (!tvx::parseFlagInt(value, out) || out < -1) return "expects a count >= 0 or -1, got '" + value + "'";
    return {};
}

// The number goes into a local first, so a refused value leaves `out` as it was. The whole text
// must be the number: "405x" stops the parse before `end` and is refused.
std::string readDpi(const std::string& value, float& out) {
    float d = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, d);
    // from_chars also reads "nan" and "inf". NaN compares false with both bounds, so without the
    // isfinite test it would pass the range check.
    if (value.empty() || ec != std::errc() || ptr != end || !std::isfinite(d) || d < kMinDpi || d > kMaxDpi)
        return "expects dots per inch from 72 to 1000, got '" + value + "'";
    out = d;
    return {};
}

// Splits at the commas in the order left, top, right, bottom: "0,90,0,60" becomes top 90 and
// bottom 60. An empty value yields no sides, so the size test refuses it before back() could be
// called on an empty string.
std::string readSafeArea(const std::string& value, std::optional<tvx::Insets>& out) {
    const std::string wrong = "expects four pixel counts >= 0 as left,top,right,bottom, got '" + value + "'";
    std::vector<int> sides;
    std::string part;
    std::istringstream in(value);
    while (std::getline(in, part, ',')) {
        int n = 0;
        if (!tvx::parseFlagInt(part, n) || n < 0) return wrong;
        sides.push_back(n);
    }
    // getline drops an empty last part: "1,2,3,4," must not pass as four.
    if (sides.size() != 4 || value.back() == ',') return wrong;
    out = tvx::Insets{sides[0], sides[1], sides[2], sides[3]};
    return {};
}

// What the insets leave of the screen the run asks for must still hold the
// game: at least half its width and half its height.
std::string checkSafeArea(const tvx::Insets& s, const tvx::CommandLine& cli) {
    // Without a positive window size on the command line, the insets are judged against 1280 x
    // 720.
    const int width = cli.windowWidth > 0 ? cli.windowWidth : 1280;
    const int height = cli.windowHeight > 0 ? cli.windowHeight : 720;
    // Each inset may be as large as an int holds, so the subtraction is done in long long, where
    // two of them cannot overflow.
    const long long leftW = (long long)width - s.left - s.right;
    const long long leftH = (long long)height - s.top - s.bottom;
    // Doubling what is left avoids the rounding that halving an odd size would bring. At 1280
    // wide, insets of 400 and 300 leave 580, and 1160 < 1280 is refused; at 720 high, 90 and 60
    // leave 570, and 1140 passes.
    if (2 * leftW >= width && 2 * leftH >= height) return {};
    std::ostringstream m;
    m << "--safe-area " << s.left << ',' << s.top << ',' << s.right << ',' << s.bottom << " leaves "
      << std::max(0LL, leftW) << " x " << std::max(0LL, leftH) << " pixels of the " << width << " x "
      << height << " screen: keep at least half of its width and of its height";
    return m.str();
}

} // namespace

// A positive dpi means --dpi was given, as readDpi() stores nothing below 72. So --phone with
// --dpi 300 gives 300, --phone alone 405, and neither gives 0.
float GameOptions::screenDpi() const {
    return dpi > 0 ? dpi : phone ? kPhoneDpi : 0.0f;
}

tvx::GameFlags gameFlags(const std::shared_ptr<GameOptions>& into) {
    tvx::GameFlags game;
    game.flags = {
        {"--mobile", "", "touch controls, as on a phone",
         [into](const std::string&) -> std::string {
             into->mobile = true;
             return {};
         }},
        {"--autoplay", "", "the game plays itself, through the same input as a person",
         [into](const std::string&) -> std::string {
             into->autoplay = true;
             return {};
         }},
        {"--ad-url", "URL", "fetch the ad-unit document from URL (http, https, file) for this run",
         [into](const std::string& v) -> std::string {
             into->adUrl = v;
             return {};
         }},
        {"--ad-fail-loads", "N", "the house ad network fails the next N loads (-1: every load)",
         [into](const std::string& v) { return readFailCount(v, into->adFailLoads); }},
        {"--ad-fail-shows", "N", "the house ad network fails to show the next N ads (-1: every one)",
         [into](const std::string& v) { return readFailCount(v, into->adFailShows); }},
        {"--phone", "", "play as on a phone: touch controls, touches only (the mouse acts as a finger)",
         [into](const std::string&) -> std::string {
             into->phone = true;
             return {};
         }},
        {"--dpi", "N", "the screen's pixel density, 72 to 1000 (--phone alone: 405, a 6.5\" phone)",
         [into](const std::string& v) { return readDpi(v, into->dpi); }},
        {"--safe-area", "L,T,R,B", "the pixels a notch or the gesture bar keeps on each side",
         [into](const std::string& v) { return readSafeArea(v, into->safeArea); }},
    };
    // Reports the first conflict it meets. The safe area is judged here and not in its handler,
    // because the window size it is held against may stand later on the command line.
    game.check = [into](const tvx::CommandLine& cli) -> std::string {
        // Both would speak for the devices at once, and neither run would replay.
        if (into->autoplay && !cli.input.empty())
            return "--autoplay and --input both drive the input: give one of them";
        if (into->autoplay && into->mobile)
            return "--autoplay plays with the keyboard and the controller: leave out --mobile";
        if (into->autoplay && into->phone)
            return "--autoplay plays with the keyboard and the controller: leave out --phone";
        if (into->safeArea) return checkSafeArea(*into->safeArea, cli);
        return {};
    };
    // The run's flags.
    game.flags.push_back({"--run", "", "start a run of floors (the last run's weapons, or --loadout's)",
                          [into](const std::string&) -> std::string {
                              into->run = true;
                              return {};
                          }});
    game.flags.push_back({"--loadout", "N,M",
                          "the run's weapons, by number (the machine gun is always carried)",
                          [into](const std::string& v) -> std::string {
                              // Parsed into a local list, so a refused loadout leaves the option
                              // unset and the check below does not take it for given.
                              std::vector<int> numbers;
                              std::string why = Run::parseLoadout(v, numbers);
                              if (why.empty()) into->loadout = std::move(numbers);
                              return why;
                          }});
    // Wraps the check set above: the capture moves the old function out before the new one takes
    // its place, so `others` is the earlier check and not this one calling itself. The earlier
    // rules speak first, and the run's rules are tried only when those are content.
    game.check = [into, others = std::move(game.check)](const tvx::CommandLine& cli) -> std::string {
        if (std::string other = others(cli); !other.empty()) return other;
        if (into->loadout && !into->run) return "--loadout chooses a run's weapons: give --run too";
        if (into->run && cli.scene != 0)
            return "--run starts on its first floor, in the cave: leave out --scene";
        return {};
    };
    return game;
}

} // namespace Tolvex
