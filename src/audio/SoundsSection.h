#pragma once
// The state dump's "sounds": what the run asked the audio layer to play, the
// same whether a device played it or not.
#include <nlohmann/json.hpp>

namespace Tolvex {

// {"music": the track playing or null, "played": {sound: voices started} in
// name order (only those started), "replaced": voices cut short by their
// sound's voice cap, "dropped": plays refused (too soon after the last, or too
// far from the view to hear)}.
nlohmann::ordered_json soundsSection();

} // namespace Tolvex
