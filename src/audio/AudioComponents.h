#pragma once

namespace Tolvex {

// The sound components, and the sounds and music they play by name.
void registerAudioComponents();

} // namespace Tolvex
