#pragma once
// What runs keep between launches, in records.json in the stored-settings
// folder (platform/StoredDocument.h): the best floor reached, the best run
// score and the loadout of the last run, which `--run` starts with. Structured
// JSON, written whole and atomically; the selection menu's erase never reaches
// it. A missing file is a first launch (no records, the machine gun alone); a
// corrupt one is kept aside as records.json.corrupt-<n> and the records start
// afresh, which keptAside() tells the menu so it can say so.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tolvex {

struct RunRecords {
    static constexpr const char* kFile = "records.json";

    int bestFloor = 0; // the deepest floor a run has reached (0: no run yet)
    int bestScore = 0; // the best score a run has ended with
    std::vector<int>
        lastLoadout; // weapon numbers chosen for the last run (the machine gun is always carried)

    // The records in memory, read from the file on first use (or by load()).
    static RunRecords& current();
    // Reads the file again (the game's start, tests).
    static RunRecords& load();
    // Writes current(). False (after logging) when it could not be written, or
    // when a file that could be neither read nor moved aside is in the way.
    static bool save();
    // Whether the last load found a corrupt file and kept it aside (the name it
    // was given in keptAs()); the menu shows a line then.
    static bool keptAside();
    static const std::string& keptAs();
    // Whether the last load found no file: a first launch.
    static bool firstLaunch();
    // Forgets what is in memory; the next current() reads the file (tests).
    static void reset();

    // The file's shape: the records, or nullopt with what is wrong (naming the member).
    static std::optional<RunRecords> fromJson(const nlohmann::json& doc, std::string& why);
    nlohmann::json toJson() const;
};

} // namespace Tolvex
