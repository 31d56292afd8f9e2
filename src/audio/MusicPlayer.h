#pragma once
// A scene's music: starts its loop as the scene starts (fading over from the
// last scene's), so each scene names its own track in its data.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class MusicPlayer : public tvx::Component {
  public:
    std::string music;        // a name from audio/GameSounds.cpp
    float fadeSeconds = 1.0f; // over from the track before
    bool playOnStart = true;

    void onStart() override;
    void Play();
    void PlayMusic(std::string name);
    void Stop();

    BOOST_DESCRIBE_CLASS(MusicPlayer, (tvx::Component),
                         (music, fadeSeconds, playOnStart, Play, PlayMusic, Stop), (), ())
};
