#pragma once
// Sound effects and music. The game defines each sound by name with a maker
// that returns its samples, so the sounds can be synthesised by the game's own
// code; nothing here knows what they are.
//
//     tvx::Audio::open({});                      // silent (and logged) without a device
//     tvx::Audio::define("shot", {.maxVoices = 3, .pitchVariation = 0.05f}, makeShot);
//     tvx::Audio::play("shot", {.volume = 0.8f, .pan = -0.3f});
//     tvx::Audio::defineMusic("theme", makeTheme);
//     tvx::Audio::playMusic("theme");            // loops until another starts
//
// Silent: headless runs, no audio device, or a device that does not open. Every
// call still works and keeps the same account of voices, so a run plays the same
// whether or not anyone hears it. Makers run only when a device plays: effects
// when defined or when the device opens, music when first played.
//
// Voices are counted in real time (Time::realTime): a voice lasts its sound's
// length at the rate it was played. A sound already sounding `maxVoices` times
// replaces its oldest voice, so a fast gun keeps its rhythm without piling up.
// Every call comes from the game thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// A sound's samples: floats in [-1, 1] at Audio::kSampleRate, interleaved
// left/right when `channels` is 2.
struct SoundBuffer {
    std::vector<float> samples;
    int channels = 1;

    double seconds() const;
};

struct SoundOptions {
    float volume = 1.0f; // the sound's own level, 0 to 1, before the effects volume
    int maxVoices = 4;   // at most this many at once; another replaces the oldest
    // Each play takes one of a few rates spread over 1 +- this (0.05: five percent),
    // so a sound repeated fast does not drone.
    float pitchVariation = 0.0f;
    // Real seconds: a play this soon after the sound last started is dropped (a
    // trigger held on an empty gun asks every frame).
    float minInterval = 0.0f;
};

struct PlayOptions {
    float volume = 1.0f; // 0 to 1, times the sound's own level
    float pan = 0.0f;    // -1 left to 1 right
};

struct AudioOptions {
    bool silent = false;
    // SDL's audio driver ("dummy" in tests: plays into nothing at the real rate);
    // "" lets SDL pick.
    std::string driver;
};

struct AudioStats {
    uint64_t played = 0;   // voices started (silent or not)
    uint64_t replaced = 0; // voices cut short because their sound had maxVoices sounding
    uint64_t dropped = 0;  // plays refused: too soon after the last, or at no level at all
    uint64_t unknown = 0;  // plays of a name never defined
};

class Audio {
  public:
    static constexpr int kSampleRate = 44100;

    // True when a device plays; false (logged once) when the run is silent.
    static bool open(const AudioOptions& options);
    // Stops everything and lets the device go; definitions stay.
    static void close();
    static bool live();
    // SDL's driver in use ("pulseaudio", "alsa", "dummy", ...) or "silent".
    static std::string driverName();
    // The app left the foreground: what sounds holds where it is until resume().
    // Plays meanwhile keep their account (as a silent run does) but are not
    // heard, and music started meanwhile waits, paused, too.
    static void pause();
    static void resume();
    static bool paused();

    // Defining a name again replaces the sound (any voice of the old one stops).
    static void define(std::string name, SoundOptions options, std::function<SoundBuffer()> make);
    static void defineMusic(std::string name, std::function<SoundBuffer()> make, float volume = 1.0f);
    static bool has(std::string_view name);
    static bool hasMusic(std::string_view name);
    // Forgets every definition and the counts (tests start from nothing).
    static void clear();

    // False when the name is unknown or the play was dropped (see AudioStats).
    static bool play(std::string_view name, const PlayOptions& options = {});
    // Loops a music track, fading over from the one before; the same track
    // again keeps playing. False for an unknown name (the old track keeps on).
    static bool playMusic(std::string_view name, float fadeSeconds = 1.0f);
    static void stopMusic(float fadeSeconds = 1.0f);
    // The track playing, "" for none.
    static const std::string& music();

    // 0 to 1; they apply at once, to what plays too.
    static void setMusicVolume(float volume);
    static void setEffectsVolume(float volume);
    static float musicVolume();
    static float effectsVolume();

    // Voices of this sound sounding now by the account above.
    static int voices(std::string_view name);
    // Mixer channels busy with effects now (0 when silent).
    static int mixingVoices();
    static uint64_t timesPlayed(std::string_view name);
    // Each defined sound with its plays so far, in name order, only those played.
    static std::vector<std::pair<std::string, uint64_t>> playCounts();
    static const AudioStats& stats();
};

} // namespace tvx
