// The stored settings: one KeyValueStore, plus the values a command line sets
// for the run only, which read as stored but are never written.
#include "platform/Settings.h"

#include <cstdlib>
#include <filesystem>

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
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "tolvex").string();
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
