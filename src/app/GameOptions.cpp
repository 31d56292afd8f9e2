#include "app/GameOptions.h"

#include "run/Run.h"

namespace Tolvex {
namespace {

std::string readFailCount(const std::string& value, int& out) {
    if (!tvx::parseFlagInt(value, out) || out < -1) return "expects a count >= 0 or -1, got '" + value + "'";
    return {};
}

} // namespace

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
    };
    game.check = [into](const tvx::CommandLine& cli) -> std::string {
        // Both would speak for the devices at once, and neither run would replay.
        if (into->autoplay && !cli.input.empty())
            return "--autoplay and --input both drive the input: give one of them";
        if (into->autoplay && into->mobile)
            return "--autoplay plays with the keyboard and the controller: leave out --mobile";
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
                              std::vector<int> numbers;
                              std::string why = Run::parseLoadout(v, numbers);
                              if (why.empty()) into->loadout = std::move(numbers);
                              return why;
                          }});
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
