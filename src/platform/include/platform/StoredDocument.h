#pragma once
// A structured JSON file of the game's own (its records) in the stored-settings
// folder (Settings::folder()), beside settings.json and written the same way:
// a temporary file renamed over the old one (files::write). A file that is not
// JSON, or whose shape its reader refuses, is moved aside as
// <name>.corrupt-<n> and the reader starts afresh; a missing file is a first
// launch. Without a folder (tests, tools) nothing is read or written.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tvx {

class StoredDocument {
  public:
    enum class Found {
        missing,   // no file yet (or no folder)
        read,      // `doc` holds it
        keptAside, // it could not be read and was moved aside (`keptAs`)
        failed,    // it could not be read nor moved, and stays: its reader must not save over it
    };
    struct Loaded {
        Found found = Found::missing;
        nlohmann::json doc;
        std::string problem; // what was wrong, naming the file
        std::string keptAs;  // the file name it was moved to
    };

    static Loaded load(std::string_view fileName);
    // The reader found `problem` in what load() gave: the file is moved aside,
    // as one that is not JSON is, and the error logged.
    static Loaded keepAside(std::string_view fileName, const std::string& problem);
    // Writes `doc` (indented, one member a line). False (after logging) on failure.
    static bool save(std::string_view fileName, const nlohmann::json& doc);
};

} // namespace tvx
