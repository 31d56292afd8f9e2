/*
 * Turns key and axis names into the integer codes the input module indexes by, and back. Mouse and
 * controller names come from a local table laid over the codes from kMouseLeft up; other key names
 * go to SDL's scancode table. Key lookups ignore case and pass through a cache that lasts the
 * whole run, while axis names must match exactly and are searched directly.
 */
#include "input/KeyNames.h"

#include <array>
#include <cctype>
#include <unordered_map>

#include <SDL.h>

#include "input/RawEvent.h"

namespace tvx::input {

// The local names start where SDL's codes end. If SDL's table had another size, mouse codes would
// overlap scancodes or leave a gap, so the build stops instead.
static_assert(kMouseLeft == SDL_NUM_SCANCODES);

namespace {

// The keys past SDL's scancodes, in code order from kMouseLeft.
constexpr std::array<const char*, 12> kMouseNames{"Mouse Left",
                                                  "Mouse Middle",
                                                  "Mouse Right",
                                                  "Controller Left Shoulder",
                                                  "Controller Right Shoulder",
                                                  "Controller A",
                                                  "Controller B",
                                                  "Controller Start",
                                                  "Controller Up",
                                                  "Controller Down",
                                                  "Controller Left",
                                                  "Controller Right"};
static_assert(kMouseLeft + int(kMouseNames.size()) == kKeyCodeCount);
constexpr std::array<const char*, size_t(Axis::Count)> kAxisNames{"Horizontal", "Vertical", "Aim Horizontal",
                                                                  "Aim Vertical", "Fire"};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Looked up by a view, so asking for a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

} // namespace

// Misses are cached too, so an unknown name stores -1 and does not reach SDL again. "Mouse Right"
// is lowered, matches index 2 of the local table and returns 512 + 2 = 514.
int keyCodeFromName(std::string_view name) {
    // SDL's lookup walks its whole table; components ask every frame, and
    // names past the short-string size ("Controller Right Shoulder") would
    // allocate a lowered copy each time, so the copy is made on the stack.
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> cache;
    // No terminator is written, so the length travels in the view. Names over 64 bytes go straight
    // to the allocating lookup below.
    char buf[64];
    if (name.size() <= sizeof buf) {
        for (size_t i = 0; i < name.size(); ++i)
            buf[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
        if (auto it = cache.find(std::string_view(buf, name.size())); it != cache.end()) return it->second;
    }
    std::string key = lower(name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    int code = -1;
    for (size_t i = 0; i < kMouseNames.size(); ++i)
        if (key == lower(kMouseNames[i])) code = kMouseLeft + int(i);
    // The local table has been tried first; an empty name skips SDL and is cached as -1.
    if (code < 0 && !key.empty()) {
        const SDL_Scancode sc = SDL_GetScancodeFromName(key.c_str());
        if (sc != SDL_SCANCODE_UNKNOWN) code = int(sc);
    }
    cache.emplace(std::move(key), code);
    return code;
}

// Codes outside 0 to kKeyCodeCount - 1 give an empty string. Code 515 is local index 3,
// "Controller Left Shoulder".
std::string keyName(int code) {
    if (code >= kMouseLeft && code < kKeyCodeCount) return kMouseNames[size_t(code - kMouseLeft)];
    if (code >= 0 && code < kMouseLeft) return SDL_GetScancodeName(SDL_Scancode(code));
    return {};
}

int axisFromName(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (name == kAxisNames[i]) return int(i);
    return -1;
}

const char* axisName(int axis) {
    return axis >= 0 && axis < int(kAxisNames.size()) ? kAxisNames[size_t(axis)] : "";
}

std::string axisNameList() {
    std::string out;
    for (const char* n : kAxisNames) {
        if (!out.empty()) out += ", ";
        out += '"';
        out += n;
        out += '"';
    }
    return out;
}

} // namespace tvx::input
