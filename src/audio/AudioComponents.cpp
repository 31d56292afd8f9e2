#include "audio/AudioComponents.h"

#include "audio/GameSounds.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundPlayer.h"
#include "platform/Reflection.h"

namespace Tolvex {

void registerAudioComponents() {
    tvx::registerComponent<SoundPlayer>("SoundPlayer");
    tvx::registerComponent<MusicPlayer>("MusicPlayer");
    // Scene data names the sounds, so they are known wherever the components are.
    registerGameSounds();
}

} // namespace Tolvex
