#pragma once
// Key names to codes and back. Codes are SDL scancodes (physical keys, so W A
// S D stay under the left hand on any layout), followed by the mouse buttons
// and the game controller's buttons.
#include <string>
#include <string_view>

namespace tvx::input {

constexpr int kMouseLeft = 512; // SDL_NUM_SCANCODES
constexpr int kMouseMiddle = kMouseLeft + 1;
constexpr int kMouseRight = kMouseLeft + 2;
constexpr int kControllerLeftShoulder = kMouseLeft + 3;
constexpr int kControllerRightShoulder = kMouseLeft + 4;
// The controller's face, start and d-pad buttons, for menus and pausing.
constexpr int kControllerA = kMouseLeft + 5;
constexpr int kControllerB = kMouseLeft + 6;
constexpr int kControllerStart = kMouseLeft + 7;
constexpr int kControllerUp = kMouseLeft + 8;
constexpr int kControllerDown = kMouseLeft + 9;
constexpr int kControllerLeft = kMouseLeft + 10;
constexpr int kControllerRight = kMouseLeft + 11;
constexpr int kKeyCodeCount = kControllerRight + 1;

// -1 for a name no key has. Case does not matter.
int keyCodeFromName(std::string_view name);
std::string keyName(int code);

// -1 for an unknown axis name; exact names ("Horizontal").
int axisFromName(std::string_view name);
const char* axisName(int axis);
// The axis names, quoted and comma separated, for messages.
std::string axisNameList();

} // namespace tvx::input
