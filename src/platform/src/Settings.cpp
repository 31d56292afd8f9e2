// The stored settings: one KeyValueStore, plus the values a command line sets
// for the run only, which read as stored but are never written.
#include "platform/Settings.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "files/KeyValueStore.h"

namespace fs = std::filesystem;

namespace tvx {
namespace {

struct SettingsStore {
    KeyValueStore file{"settings.json", "settings"};
    std::map<std::string, int, std::less<>> forRun;
    std::map<std::string, int, std::less<>> merged; // what all() hands out
};

SettingsStore& store() {
    static SettingsStore s;
    return s;
}

} // namespace

bool Settings::open(const std::string& folder) {
    return store().file.open(folder);
}

std::string Settings::defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const bool xdgUsable = xdg && *xdg && fs::path(xdg).is_absolute();
    // SDL's folder for the app: on Android the app's private files/, on Linux
    // $XDG_DATA_HOME/tolvex/ or ~/.local/share/tolvex/. SDL takes an empty or
    // relative XDG_DATA_HOME as it stands where the XDG rules say to ignore
    // it; then the rule below decides, so a desktop player's folder stays the
    // one it has always been.
    if (xdgUsable || !xdg) {
        if (char* pref = SDL_GetPrefPath("", "tolvex")) {
            std::string folder = pref;
            SDL_free(pref);
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            return folder;
        }
    }
    if (xdgUsable) return (fs::path(xdg) / "tolvex").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "tolvex").string();
    // No home at all (a bare service account): the working folder still keeps them.
    return (fs::current_path() / ".tolvex").string();
}

const std::string& Settings::folder() {
    return store().file.folder;
}

bool Settings::has(std::string_view key) {
    return store().forRun.count(key) > 0 || store().file.has(key);
}

int Settings::get(std::string_view key, int fallback) {
    const auto& run = store().forRun;
    if (const auto it = run.find(key); it != run.end()) return it->second;
    return store().file.get(key, fallback);
}

void Settings::set(std::string_view key, int value) {
    // The player's own choice replaces the command line's and is stored.
    if (const auto it = store().forRun.find(key); it != store().forRun.end()) store().forRun.erase(it);
    store().file.set(key, value);
}

void Settings::setForRun(std::string_view key, int value) {
    auto& run = store().forRun;
    if (const auto it = run.find(key); it != run.end())
        it->second = value;
    else
        run.emplace(std::string(key), value);
}

void Settings::remove(std::string_view key) {
    if (const auto it = store().forRun.find(key); it != store().forRun.end()) store().forRun.erase(it);
    store().file.remove(key);
}

void Settings::clear() {
    store().file.clear();
}

bool Settings::save() {
    return store().file.save();
}

const std::map<std::string, int, std::less<>>& Settings::all() {
    SettingsStore& s = store();
    s.merged = s.file.values;
    for (const auto& [key, value] : s.forRun)
        s.merged[key] = value;
    return s.merged;
}

void Settings::resetInMemory() {
    store().file.reset();
    store().forRun.clear();
}

} // namespace tvx
