#pragma once
// Stored settings: integer values under string keys, kept across runs in one
// JSON file (settings.json in the user's data folder, or --prefs DIR). Saving
// writes a temporary file, flushes it and renames it over the old one, so a
// crash never leaves half a file. A corrupt file is reported, moved aside and
// treated as empty. The player's own preferences and records live beside it,
// in a file of their own (platform/Preferences.h).
#include <map>
#include <string>
#include <string_view>

namespace tvx {

class Settings {
  public:
    // Points the store at a folder and loads settings.json from it. Returns false
    // (after logging) when the file existed but could not be read.
    static bool open(const std::string& folder);
    // The folder settings are kept in when --prefs names none: SDL_GetPrefPath's
    // for "tolvex" (Android: the app's private files/), which on the desktop is
    // $XDG_DATA_HOME/tolvex or ~/.local/share/tolvex as it always was. SDL makes
    // the folder when it is missing.
    static std::string defaultFolder();
    static const std::string& folder();

    static bool has(std::string_view key);
    static int get(std::string_view key, int fallback = 0);
    // set() and remove() also end a run-only value of the key: the player's
    // choice wins over the command line's, and is stored.
    static void set(std::string_view key, int value);
    static void remove(std::string_view key);
    // A value that reads as stored for this run only and is never written (a
    // command-line override). clear() keeps it: it is the run's, not the file's.
    static void setForRun(std::string_view key, int value);
    static void clear();
    // Writes to storage. Returns false (after logging) on failure.
    static bool save();

    // Stored and run-only values together, as has() and get() see them.
    static const std::map<std::string, int, std::less<>>& all();
    // Forgets everything in memory and detaches from any folder (tests).
    static void resetInMemory();
};

} // namespace tvx
