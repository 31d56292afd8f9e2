#include "audio/MusicPlayer.h"

#include "platform/Audio.h"

void MusicPlayer::onStart() {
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
