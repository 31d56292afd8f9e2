#include "audio/MusicPlayer.h"

#include "core/PlayerPreferences.h"
#include "platform/Audio.h"

void MusicPlayer::onStart() {
    // Each scene with music starts at the player's volumes, whichever scene
    // the run began in.
    tvx::Audio::setMusicVolume(Tolvex::PlayerPreferences::musicVolume());
    tvx::Audio::setEffectsVolume(Tolvex::PlayerPreferences::effectsVolume());
    if (playOnStart) Play();
}

void MusicPlayer::Play() {
    PlayMusic(music);
}

void MusicPlayer::PlayMusic(std::string name) {
    if (!name.empty()) tvx::Audio::playMusic(name, fadeSeconds);
}

void MusicPlayer::Stop() {
    tvx::Audio::stopMusic(fadeSeconds);
}
