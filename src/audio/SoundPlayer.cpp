#include "audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace {

// In half view heights (Camera::size) from the view's centre.
constexpr float kFullUpTo = 1.6f;
constexpr float kSilentFrom = 5.0f;
// Never hard to one side: both ears still hear a sound at the edge.
constexpr float kMostPan = 0.7f;

} // namespace

void SoundPlayer::Play() {
    PlaySound(sound);
}

void SoundPlayer::PlaySound(std::string name) {
    if (name.empty()) return;
    if (!tvx::Audio::has(name)) {
        // Once per name: an event that runs every frame would flood the log.
        static std::set<std::string, std::less<>> told;
        if (told.insert(name).second)
            tvx::log::info("SoundPlayer: no sound called \"" + name + "\" (" + object().path() + ")");
        return;
    }
    const float level = loudness();
    tvx::Audio::play(name, {.volume = std::clamp(volume, 0.0f, 1.0f) * level, .pan = pan()});
}

float SoundPlayer::loudness() const {
    const tvx::Camera* cam = spatial ? tvx::Camera::main() : nullptr;
    if (!cam || cam->size <= 0) return 1.0f;
    const glm::vec3 d = object().position() - cam->object().position();
    const float far = std::hypot(d.x, d.y) / cam->size;
    if (far <= kFullUpTo) return 1.0f;
    if (far >= kSilentFrom) return 0.0f;
    const float k = 1.0f - (far - kFullUpTo) / (kSilentFrom - kFullUpTo);
    return k * k;
}

float SoundPlayer::pan() const {
    const tvx::Camera* cam = spatial ? tvx::Camera::main() : nullptr;
    if (!cam || cam->size <= 0) return 0.0f;
    const float halfWidth = cam->size * std::max(cam->aspect(), 0.1f);
    const float dx = object().position().x - cam->object().position().x;
    return std::clamp(dx / halfWidth, -1.0f, 1.0f) * kMostPan;
}
