#pragma once
// The game's own command-line flags. The engine's parser reads them with its
// own (tvx::GameFlags) and lists them in the same --help; gameFlags() binds
// each to a member here, which the game acts on before the first scene.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Screen.h"

namespace Tolvex {

struct GameOptions {
    bool mobile = false;   // --mobile: touch controls, as if the stored key were set
    bool autoplay = false; // --autoplay: AutoPlayer feeds the input
    std::string adUrl;     // --ad-url URL: the ad-unit document for this run ("" keeps the scene's)
    int adFailLoads = 0;   // --ad-fail-loads N: the house network fails the next N ad loads (-1 every one)
    int adFailShows = 0;   // --ad-fail-shows N: and the next N showings
    bool phone = false;    // --phone: as a phone plays: touch controls, touch input only, a phone's density
    float dpi = 0;         // --dpi N: the screen's pixel density (0: not given)
    std::optional<tvx::Insets> safeArea; // --safe-area L,T,R,B: the insets the system keeps, pixels

    // The density --dpi gives, or a phone's when --phone stands alone; 0 keeps
    // every size as the layout makes it.
    float screenDpi() const;

    // A run (run/Run.h) from the command line.
    bool run = false;                        // --run: starts a run on floor 1
    std::optional<std::vector<int>> loadout; // --loadout N,M: its weapons (else the last run's)
};

// The density --phone plays at without --dpi: a 6.5" phone of 2400 x 1080
// pixels, the common shape, has sqrt(2400^2 + 1080^2) / 6.5 = 404.9 pixels to
// the inch.
inline constexpr float kPhoneDpi = 405.0f;
// --dpi's range: below, no screen a person reads; above, none that is sold.
inline constexpr float kMinDpi = 72.0f;
inline constexpr float kMaxDpi = 1000.0f;

// The flags, writing into `into`, and what they cannot be together.
tvx::GameFlags gameFlags(const std::shared_ptr<GameOptions>& into);

} // namespace Tolvex
