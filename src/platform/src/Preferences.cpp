/*
 * Forwards the static Preferences calls to one KeyValueStore shared by the process. The store is
 * created on first use, so there is no start-up order to respect.
 */
#include "platform/Preferences.h"

#include "files/KeyValueStore.h"

namespace tvx {
namespace {

KeyValueStore& store() {
    static KeyValueStore s{"preferences.json", "preferences"};
    return s;
}

} // namespace

bool Preferences::open(const std::string& folder) {
    return store().open(folder);
}

// Returns a reference into the shared store, not a copy, so it shows later changes.
const std::string& Preferences::folder() {
    return store().folder;
}

bool Preferences::has(std::string_view key) {
    return store().has(key);
}

int Preferences::get(std::string_view key, int fallback) {
    return store().get(key, fallback);
}

void Preferences::set(std::string_view key, int value) {
    store().set(key, value);
}

void Preferences::remove(std::string_view key) {
    store().remove(key);
}

bool Preferences::save() {
    return store().save();
}

const std::map<std::string, int, std::less<>>& Preferences::all() {
    return store().values;
}

void Preferences::resetInMemory() {
    store().reset();
}

} // namespace tvx
