/*
 * Plays named sounds and music through SDL_mixer, and keeps the same account of voices when no
 * device is open. Each definition holds a function that makes samples: while live, a sound is
 * rendered at its fixed rates when it is defined, a track when it is first played. play() books a
 * Voice by time and, when live, ties it to a mixer channel through a serial number. Everything
 * shares one State, which open() and close() switch between live and silent while the definitions
 * stay, so sounds may be defined before the device opens.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"
#include "platform/Time.h"
#include "sound/Resample.h"

namespace tvx {

// Integer division counts whole frames only: 5 samples in stereo are 2 frames. A channel count
// below 1 is taken as 1.
double SoundBuffer::seconds() const {
    const int ch = std::max(channels, 1);
    return double(samples.size() / size_t(ch)) / Audio::kSampleRate;
}

namespace {

// Two channels for music, so a new track fades in while the old one fades out.
constexpr int kMusicChannels = 2;
// Effects channels to start with; more are made when every one is busy, so
// a heard run never drops a voice that a silent run would count.
constexpr int kChannels = 40;
// Added in one go when no channel is free, 40 to 56 and so on; State::channels grows with the
// mixer so it can be indexed by channel number.
constexpr int kMoreChannels = 16;
// A few fixed rates per varied sound: picking among them costs nothing at play
// time, and five are enough for the ear to stop hearing a repeat.
constexpr int kPitchSteps = 5;

// The chunk points into pcm, so pcm must not change once the chunk is made. Copying is off because
// two owners would free the same chunk.
struct Rendered {
    std::vector<int16_t> pcm; // stereo, the device's own format
    Mix_Chunk* chunk = nullptr;

    Rendered() = default;
    Rendered(const Rendered&) = delete;
    Rendered& operator=(const Rendered&) = delete;
    ~Rendered() {
        if (chunk) Mix_FreeChunk(chunk); // the samples are ours, not the chunk's
    }
};

// One counted play. `end` is in Time::realTime() seconds, and `channel` stays -1 when the play was
// only counted, as in a silent or paused run.
struct Voice {
    double end = 0;
    int channel = -1;
    uint64_t serial = 0;
};

struct Sound {
    SoundOptions options;
    std::function<SoundBuffer()> make;
    double seconds = 0; // at rate 1; known once rendered, else from a silent estimate
    bool measured = false;
    // The index is the pitch step: variants[i] was rendered at rateOf(options, i).
    std::vector<std::unique_ptr<Rendered>> variants; // one per rate, when live
    std::vector<Voice> voices;
    // Far enough in the past that the first play passes the minInterval test.
    double lastStart = -1e9;
    uint64_t plays = 0;
};

struct Music {
    std::function<SoundBuffer()> make;
    float volume = 1;
    std::unique_ptr<Rendered> rendered;
};

// The last voice started on a mixer channel. Entries are not reset when a sound ends, so the
// serial is what tells whether a voice still owns the channel.
struct ChannelUse {
    uint64_t serial = 0;
    float gain = 0; // the voice's level before the effects volume
};

struct State {
    bool live = false;
    bool audioStarted = false;
    bool toldSilent = false;
    bool paused = false;
    std::string driver = "silent";
    std::map<std::string, Sound, std::less<>> sounds;
    std::map<std::string, Music, std::less<>> music;
    std::string track;
    // The current track's channel; the other music channel may still be fading out the track
    // before it.
    int musicChannel = 0;
    float musicVolume = 1;
    float effectsVolume = 1;
    std::vector<ChannelUse> channels;
    uint64_t serial = 0;
    uint64_t pick = 0x9E3779B97F4A7C15ull; // the voices' own sequence, apart from the game's
    AudioStats stats;
};

State& state() {
    static State s;
    return s;
}

// Spreads the steps evenly around 1: a variation of 0.1 gives 0.9, 0.95, 1.0, 1.05 and 1.1.
float rateOf(const SoundOptions& o, int step) {
    if (o.pitchVariation <= 0) return 1.0f;
    return 1.0f + o.pitchVariation * (float(step) / float(kPitchSteps - 1) * 2.0f - 1.0f);
}

// Both renderSound() and play() take their range from here, so a picked step has a variant to
// match.
int stepsOf(const SoundOptions& o) {
    return o.pitchVariation > 0 ? kPitchSteps : 1;
}

std::unique_ptr<Rendered> render(const SoundBuffer& buffer, float rate) {
    auto r = std::make_unique<Rendered>();
    r->pcm = audio::toStereoPcm(buffer, rate);
    // One silent stereo frame stands in for an empty result, so the chunk has data to point at.
    if (r->pcm.empty()) r->pcm.assign(2, 0);
    // Mix_QuickLoad_RAW keeps the pointer instead of copying, and takes the length in bytes, not
    // samples.
    r->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(r->pcm.data()), Uint32(r->pcm.size() * sizeof(int16_t)));
    return r;
}

// Runs `make` once and resamples that buffer for each step. A sound without `make` gets no
// variants, so play() counts it but starts no channel.
void renderSound(const std::string& name, Sound& s) {
    s.variants.clear();
    if (!s.make) return;
    const SoundBuffer buffer = s.make();
    s.seconds = buffer.seconds();
    s.measured = true;
    if (buffer.samples.empty()) log::info("Audio: sound \"" + name + "\" has no samples");
    for (int i = 0; i < stepsOf(s.options); ++i)
        s.variants.push_back(render(buffer, rateOf(s.options, i)));
}

void applyChannelVolume(int ch) {
    State& st = state();
    // Scales 0..1 to the mixer's 0..MIX_MAX_VOLUME (128): a gain of 0.5 with effects at 0.5 gives
    // 32.
    Mix_Volume(ch, int(std::lround(std::clamp(st.channels[ch].gain * st.effectsVolume, 0.0f, 1.0f) *
                                   MIX_MAX_VOLUME)));
}

void applyMusicVolume() {
    State& st = state();
    if (!st.live || st.track.empty()) return;
    auto it = st.music.find(st.track);
    const float v = it == st.music.end() ? 1.0f : it->second.volume;
    Mix_Volume(st.musicChannel,
               int(std::lround(std::clamp(v * st.musicVolume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Channels are reused, so the voice's channel is halted only while its serial still matches;
// otherwise a later sound would be cut off.
void stopVoice(const Voice& v) {
    State& st = state();
    if (!st.live || v.channel < 0 || size_t(v.channel) >= st.channels.size()) return;
    if (st.channels[v.channel].serial == v.serial && Mix_Playing(v.channel)) Mix_HaltChannel(v.channel);
}

// A xorshift step. Zero would map to itself for ever, so the state has to start nonzero, as it
// does.
uint64_t nextPick() {
    uint64_t& x = state().pick;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

} // namespace

// Returns true at once when already live. On failure the state stays silent but usable, and the
// reason is printed only the first time.
bool Audio::open(const AudioOptions& options) {
    State& st = state();
    if (st.live) return true;
    auto silent = [&](const std::string& why) {
        // About the machine, not the game: it stays out of the game's log, so a
        // windowed run without a device dumps as a headless one.
        if (!st.toldSilent) std::cerr << "Audio: " << why << "; the game plays silently\n";
        st.toldSilent = true;
        st.driver = "silent";
        return false;
    };
    if (options.silent) {
        st.toldSilent = true; // asked for: nothing to tell
        return false;
    }
    // SDL reads this hint while the audio subsystem starts, so it must be set first.
    if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return silent(std::string("no sound device (") + SDL_GetError() + ")");
    st.audioStarted = true;
    // No changes allowed: SDL converts to the device, so the samples are made once, as 16-bit stereo.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // Copied before the shutdown below, because the error text lives in SDL's shared state.
        std::string why = std::string("the sound device did not open (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        st.audioStarted = false;
        return silent(why);
    }
    Mix_AllocateChannels(kChannels);
    // Keeps Mix_PlayChannel(-1) in play() off channels 0 and 1, which leaves 38 of the 40 for
    // effects.
    Mix_ReserveChannels(kMusicChannels);
    st.channels.assign(kChannels, {});
    st.live = true;
    if (const char* d = SDL_GetCurrentAudioDriver()) st.driver = d;
    // Sounds defined while silent have no variants yet.
    for (auto& [name, s] : st.sounds)
        renderSound(name, s);
    if (!st.track.empty()) {
        // playMusic() returns early for the current track, so the name is taken out first;
        // otherwise the music would never start.
        std::string again = std::exchange(st.track, "");
        playMusic(again, 0.0f);
    }
    return true;
}

void Audio::close() {
    State& st = state();
    if (st.live) {
        Mix_HaltChannel(-1);
        // Chunks are freed while the mixer is still open. Definitions and play counts stay, so a
        // later open() can render again.
        for (auto& [name, s] : st.sounds) {
            s.variants.clear();
            s.voices.clear();
        }
        for (auto& [name, m] : st.music)
            m.rendered.reset();
        Mix_CloseAudio();
    }
    if (st.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    st.audioStarted = false;
    st.live = false;
    st.paused = false;
    st.driver = "silent";
    st.track.clear();
}

bool Audio::live() {
    return state().live;
}

// The flag is kept in silent runs too. While it is set, play() counts voices without starting a
// channel, and playMusic() pauses the channel it starts.
void Audio::pause() {
    State& st = state();
    if (st.paused) return;
    st.paused = true;
    if (st.live) Mix_Pause(-1);
}

void Audio::resume() {
    State& st = state();
    if (!st.paused) return;
    st.paused = false;
    if (st.live) Mix_Resume(-1);
}

bool Audio::paused() {
    return state().paused;
}

std::string Audio::driverName() {
    return state().driver;
}

void Audio::define(std::string name, SoundOptions options, std::function<SoundBuffer()> make) {
    State& st = state();
    // At least one voice must be allowed, or play() would look for the oldest in an empty list.
    // The variation limit keeps rates between 0.5 and 1.5, so never zero.
    options.maxVoices = std::max(options.maxVoices, 1);
    options.pitchVariation = std::clamp(options.pitchVariation, 0.0f, 0.5f);
    auto it = st.sounds.find(name);
    if (it != st.sounds.end()) {
        // Stops what is still heard before the erase frees its chunks. The new entry starts with
        // no plays and no voices.
        for (const Voice& v : it->second.voices)
            stopVoice(v);
        st.sounds.erase(it);
    }
    Sound& s = st.sounds[name];
    s.options = options;
    s.make = std::move(make);
    if (st.live) {
        renderSound(name, s);
    } else if (s.make) {
        // Silent, the voices' account still needs each sound's length: measured
        // once, lazily, by making it (see voices()).
        s.measured = false;
    }
}

void Audio::defineMusic(std::string name, std::function<SoundBuffer()> make, float volume) {
    State& st = state();
    Music& m = st.music[name];
    // The current track's chunk is freed below, so its channel is halted first. The track is
    // forgotten too, so that a playMusic() with the same name starts the new version.
    if (st.live && st.track == name) {
        Mix_HaltChannel(st.musicChannel);
        st.track.clear();
    }
    m.make = std::move(make);
    m.volume = std::clamp(volume, 0.0f, 1.0f);
    m.rendered.reset();
}

bool Audio::has(std::string_view name) {
    return state().sounds.contains(name);
}

bool Audio::hasMusic(std::string_view name) {
    return state().music.contains(name);
}

void Audio::clear() {
    State& st = state();
    // Halted before the maps are emptied, since that frees the chunks. Volumes and the pick
    // sequence are kept.
    if (st.live) Mix_HaltChannel(-1);
    st.sounds.clear();
    st.music.clear();
    st.track.clear();
    st.stats = {};
    resume();
}

// True means the play was counted, which includes silent and paused runs.
bool Audio::play(std::string_view name, const PlayOptions& options) {
    State& st = state();
    auto it = st.sounds.find(name);
    if (it == st.sounds.end()) {
        ++st.stats.unknown;
        return false;
    }
    Sound& s = it->second;
    const float gain = std::clamp(options.volume, 0.0f, 1.0f) * s.options.volume;
    const double now = Time::realTime();
    // Only a counted play moves lastStart: with a minInterval of 0.05, a call 0.03 seconds after
    // one is dropped and does not extend the wait.
    if (gain <= 0.001f || now - s.lastStart < double(s.options.minInterval)) {
        ++st.stats.dropped;
        return false;
    }
    if (!s.measured && s.make) {
        // The length of a sound is part of the voices' account, so a silent
        // run counts as a heard one does; it is measured once.
        s.seconds = s.make().seconds();
        s.measured = true;
    }
    // Voices expire by the clock rather than by asking the mixer, so a silent run frees its slots
    // just as a heard one does.
    std::erase_if(s.voices, [now](const Voice& v) { return v.end <= now; });
    if (int(s.voices.size()) >= s.options.maxVoices) {
        // The voice that ends soonest gives way; with varied rates that need not be the one
        // started first.
        auto oldest = std::min_element(s.voices.begin(), s.voices.end(),
                                       [](const Voice& a, const Voice& b) { return a.end < b.end; });
        stopVoice(*oldest);
        s.voices.erase(oldest);
        ++st.stats.replaced;
    }
    // Drawn in silent runs too, because the rate decides how long the voice occupies its slot.
    const int step = int(nextPick() % uint64_t(stepsOf(s.options)));
    const float rate = rateOf(s.options, step);
    // A faster rate ends sooner: one second at rate 1.25 lasts 0.8.
    Voice v{now + s.seconds / rate, -1, ++st.serial};
    if (st.live && !st.paused && size_t(step) < s.variants.size()) {
        Mix_Chunk* chunk = s.variants[size_t(step)]->chunk;
        int ch = Mix_PlayChannel(-1, chunk, 0);
        if (ch < 0) {
            st.channels.resize(st.channels.size() + kMoreChannels);
            Mix_AllocateChannels(int(st.channels.size()));
            ch = Mix_PlayChannel(-1, chunk, 0);
        }
        if (ch < 0 || size_t(ch) >= st.channels.size()) {
            ++st.stats.dropped;
            return false;
        }
        // The gain is kept without the effects volume, so setEffectsVolume() can work out the
        // level again while the voice plays.
        st.channels[ch] = {v.serial, gain};
        applyChannelVolume(ch);
        // Only the far side is lowered: pan 0.5 gives left 128 and right 255, while pan 0 leaves
        // both at 255.
        const float pan = std::clamp(options.pan, -1.0f, 1.0f);
        Mix_SetPanning(ch, Uint8(std::lround(255 * std::min(1.0f, 1.0f - pan))),
                       Uint8(std::lround(255 * std::min(1.0f, 1.0f + pan))));
        v.channel = ch;
    }
    s.voices.push_back(v);
    s.lastStart = now;
    ++s.plays;
    ++st.stats.played;
    return true;
}

bool Audio::playMusic(std::string_view name, float fadeSeconds) {
    State& st = state();
    auto it = st.music.find(name);
    if (it == st.music.end()) {
        log::info("Audio: no music called \"" + std::string(name) + "\"");
        return false;
    }
    // Asking for the current track again lets it run on instead of restarting it.
    if (st.track == name) return true;
    const int fadeMs = int(std::max(fadeSeconds, 0.0f) * 1000);
    if (st.live) {
        Music& m = it->second;
        // Rendered on first use and kept, so returning to a track costs no new rendering.
        if (!m.rendered && m.make) m.rendered = render(m.make(), 1.0f);
        if (!st.track.empty()) {
            if (fadeMs > 0)
                Mix_FadeOutChannel(st.musicChannel, fadeMs);
            else
                Mix_HaltChannel(st.musicChannel);
        }
        // Moves to the other music channel so the old track can finish its fade. Anything still
        // fading there from an earlier change is cut.
        st.musicChannel = (st.musicChannel + 1) % kMusicChannels;
        Mix_HaltChannel(st.musicChannel);
        if (m.rendered && Mix_FadeInChannel(st.musicChannel, m.rendered->chunk, -1, fadeMs) >= 0 && st.paused)
            Mix_Pause(st.musicChannel);
    }
    // Recorded in silent runs as well, so music() gives the same answer and open() can start the
    // track later.
    st.track = std::string(name);
    applyMusicVolume();
    return true;
}

void Audio::stopMusic(float fadeSeconds) {
    State& st = state();
    if (st.live && !st.track.empty()) {
        const int fadeMs = int(std::max(fadeSeconds, 0.0f) * 1000);
        if (fadeMs > 0)
            Mix_FadeOutChannel(st.musicChannel, fadeMs);
        else
            Mix_HaltChannel(st.musicChannel);
    }
    // musicChannel stays as it is: the next track takes the other channel, and this fade can run
    // out.
    st.track.clear();
}

const std::string& Audio::music() {
    return state().track;
}

void Audio::setMusicVolume(float volume) {
    // std::clamp would let a NaN through, so a value that is not finite becomes full volume.
    state().musicVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    applyMusicVolume();
}

void Audio::setEffectsVolume(float volume) {
    State& st = state();
    st.effectsVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (!st.live) return;
    // Starts past the music channels, whose level comes from applyMusicVolume().
    for (int ch = kMusicChannels; ch < int(st.channels.size()); ++ch)
        applyChannelVolume(ch);
}

float Audio::musicVolume() {
    return state().musicVolume;
}

float Audio::effectsVolume() {
    return state().effectsVolume;
}

// Counts by end time and leaves expired voices in the list; play() removes them.
int Audio::voices(std::string_view name) {
    State& st = state();
    auto it = st.sounds.find(name);
    if (it == st.sounds.end()) return 0;
    const double now = Time::realTime();
    return int(std::count_if(it->second.voices.begin(), it->second.voices.end(),
                             [now](const Voice& v) { return v.end > now; }));
}

// Asks the mixer itself, unlike voices(), so it is 0 in a silent run. Paused channels still count
// as playing.
int Audio::mixingVoices() {
    State& st = state();
    if (!st.live) return 0;
    int busy = 0;
    for (int ch = kMusicChannels; ch < int(st.channels.size()); ++ch)
        busy += Mix_Playing(ch) ? 1 : 0;
    return busy;
}

uint64_t Audio::timesPlayed(std::string_view name) {
    auto it = state().sounds.find(name);
    return it == state().sounds.end() ? 0 : it->second.plays;
}

// In name order, since the map is sorted; sounds with no counted play are left out.
std::vector<std::pair<std::string, uint64_t>> Audio::playCounts() {
    std::vector<std::pair<std::string, uint64_t>> out;
    for (const auto& [name, s] : state().sounds)
        if (s.plays > 0) out.emplace_back(name, s.plays);
    return out;
}

const AudioStats& Audio::stats() {
    return state().stats;
}

} // namespace tvx
