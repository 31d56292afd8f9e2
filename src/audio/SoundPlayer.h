#pragma once
// Plays a sound from scene data: event lists call Play (the component's own
// `sound`) or PlaySound with a name, so designers wire sounds as they wire
// effects. A spatial player is heard as far as it is from the view's centre:
// full inside the view, fading to nothing a few views away, and panned to its
// side; the same rules make a far fight quiet instead of a wall of noise.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class SoundPlayer : public tvx::Component {
  public:
    std::string sound;   // a name from audio/GameSounds.cpp
    float volume = 1.0f; // 0 to 1, times the sound's own level
    bool spatial = true;

    void Play();
    void PlaySound(std::string name);

    // The level and pan this player would play at now (1 and 0 when not spatial
    // or without a camera).
    float loudness() const;
    float pan() const;

    BOOST_DESCRIBE_CLASS(SoundPlayer, (tvx::Component), (sound, volume, spatial, Play, PlaySound), (), ())
};
