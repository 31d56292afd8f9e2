#pragma once
// The player's preferences and records (volumes, screen shake, best score):
// integer values under string keys in preferences.json, beside settings.json.
// Unlike the stored settings, which a game may erase wholesale (a menu that
// starts every visit afresh), these are only ever changed key by key. Written
// the same way: a temporary file renamed over the old one; a corrupt file is
// reported, moved aside as preferences.json.corrupt-<n> and treated as empty.
#include <map>
#include <string>
#include <string_view>

namespace tvx {

class Preferences {
  public:
    // Points the store at a folder and loads preferences.json from it. Returns
    // false (after logging) when the file existed but could not be read.
    static bool open(const std::string& folder);
    static const std::string& folder();

    static bool has(std::string_view key);
    static int get(std::string_view key, int fallback = 0);
    static void set(std::string_view key, int value);
    static void remove(std::string_view key);
    // Writes to storage. Returns false (after logging) on failure.
    static bool save();

    static const std::map<std::string, int, std::less<>>& all();
    // Forgets everything in memory and detaches from any folder (tests).
    static void resetInMemory();
};

} // namespace tvx
