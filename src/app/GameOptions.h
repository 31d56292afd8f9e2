#pragma once
// The game's own command-line flags. The engine's parser reads them with its
// own (tvx::GameFlags) and lists them in the same --help; gameFlags() binds
// each to a member here, which the game acts on before the first scene.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandLine.h"

namespace Tolvex {

struct GameOptions {
    bool mobile = false;   // --mobile: touch controls, as if the stored key were set
    bool autoplay = false; // --autoplay: AutoPlayer feeds the input
    std::string adUrl;     // --ad-url URL: the ad-unit document for this run ("" keeps the scene's)
    int adFailLoads = 0;   // --ad-fail-loads N: the house network fails the next N ad loads (-1 every one)
    int adFailShows = 0;   // --ad-fail-shows N: and the next N showings

    // A run (run/Run.h) from the command line.
    bool run = false;                        // --run: starts a run on floor 1
    std::optional<std::vector<int>> loadout; // --loadout N,M: its weapons (else the last run's)
};

// The flags, writing into `into`, and what they cannot be together.
tvx::GameFlags gameFlags(const std::shared_ptr<GameOptions>& into);

} // namespace Tolvex
