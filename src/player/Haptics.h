#pragma once
// What the player feels in the hand: a short vibration when hurt, when an
// explosion goes off close by, and for a kill, each with its own strength and
// length, through the platform's vibration (platform/Vibration.h). The
// player's haptics preference switches them all off. A cause does not buzz
// again while its last vibration still runs (a flame licking the player every
// frame is one long buzz, not sixty), and what is not asked is not counted.
#include <map>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace Tolvex {

class Haptics {
  public:
    // The causes, by the names the counts use.
    static constexpr std::string_view hurt = "hurt";
    static constexpr std::string_view explosion = "explosion";
    static constexpr std::string_view kill = "kill";
    // An explosion this near the player is felt (world units: six cells).
    static constexpr float kCloseBy = 96.0f;

    struct Buzz {
        float strength = 0; // 0 to 1
        int milliseconds = 0;
    };
    // What a cause feels like; nothing for a cause this game does not know.
    static Buzz buzzOf(std::string_view cause);

    // Asks for the cause's vibration, unless haptics are off, the cause is
    // unknown or its last vibration still runs (by the game clock).
    static void ask(std::string_view cause);
    // An explosion at `at`: felt when the player is within kCloseBy of it,
    // except in the frame of a kill, whose own burst it is.
    static void explosionAt(glm::vec3 at);

    // Vibrations asked, by cause, since the run started.
    static const std::map<std::string, int>& askedByCause();
    // Forgets the counts and the running vibrations (tests, and a new run).
    static void reset();
};

} // namespace Tolvex
