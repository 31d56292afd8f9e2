/*
 * Holds one set of run records in memory and moves it to and from a JSON document. current() loads
 * on first use; load() drops everything held and passes the document it reads through fromJson(),
 * which accepts it whole or not at all. The flags that load sets answer keptAside() and
 * firstLaunch().
 */
#include "run/RunRecords.h"

#include <climits>

#include "platform/StoredDocument.h"

namespace Tolvex {

namespace {

struct Held {
    std::optional<RunRecords> records;
    bool keptAside = false;
    bool firstLaunch = false;
    bool blocked = false; // a bad file sits there that could not be moved
    std::string keptAs;
};

// Built on the first call, so other files' static objects can use it whatever the initialisation
// order.
Held& held() {
    static Held h;
    return h;
}

// The type is tested first because get() throws on a string or null. Comparing as 64-bit keeps
// 3000000000 from wrapping into an int before the INT_MAX check; 3.0 is refused as a float.
bool wholeNumber(const nlohmann::json& j, int least) {
    return j.is_number_integer() && j.get<int64_t>() >= least && j.get<int64_t>() <= INT_MAX;
}

} // namespace

std::optional<RunRecords> RunRecords::fromJson(const nlohmann::json& doc, std::string& why) {
    if (!doc.is_object()) {
        why = "expected an object of records";
        return std::nullopt;
    }
    // Absent members keep their defaults, so {"bestFloor": 4} gives floor 4, score 0 and an empty
    // loadout.
    RunRecords r;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "bestFloor" || key == "bestScore") {
            if (!wholeNumber(*it, 0)) {
                why = key + ": expected a whole number of at least 0, got " + it->dump();
                return std::nullopt;
            }
            (key == "bestFloor" ? r.bestFloor : r.bestScore) = it->get<int>();
        } else if (key == "lastLoadout") {
            if (!it->is_array()) {
                why = "lastLoadout: expected an array of weapon numbers, got " + it->dump();
                return std::nullopt;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                // One bad entry refuses the whole document: [2, 0] stops at index 1 with
                // "lastLoadout[1]: ... got 0".
                if (!wholeNumber((*it)[i], 1)) {
                    why = "lastLoadout[" + std::to_string(i) +
                          "]: expected a weapon number (1 or more), got " + (*it)[i].dump();
                    return std::nullopt;
                }
                r.lastLoadout.push_back((*it)[i].get<int>());
            }
        }
        // Members of a later version are left for it: an older game only reads its own.
    }
    return r;
}

nlohmann::json RunRecords::toJson() const {
    nlohmann::json doc = nlohmann::json::object();
    doc["bestFloor"] = bestFloor;
    doc["bestScore"] = bestScore;
    doc["lastLoadout"] = lastLoadout;
    return doc;
}

RunRecords& RunRecords::load() {
    Held& h = held();
    h = Held{};
    tvx::StoredDocument::Loaded loaded = tvx::StoredDocument::load(kFile);
    if (loaded.found == tvx::StoredDocument::Found::read) {
        std::string why;
        if (std::optional<RunRecords> r = fromJson(loaded.doc, why)) {
            h.records = std::move(*r);
            return *h.records;
        }
        // Replaces the read result, so the flags below describe the move aside instead.
        loaded = tvx::StoredDocument::keepAside(kFile, std::string(kFile) + ": " + why);
    }
    h.firstLaunch = loaded.found == tvx::StoredDocument::Found::missing;
    h.keptAside = loaded.found == tvx::StoredDocument::Found::keptAside;
    // The fresh records then live in memory only, since save() refuses while this is set.
    h.blocked = loaded.found == tvx::StoredDocument::Found::failed;
    h.keptAs = loaded.keptAs;
    h.records = RunRecords{};
    return *h.records;
}

RunRecords& RunRecords::current() {
    Held& h = held();
    if (!h.records) return load();
    return *h.records;
}

bool RunRecords::save() {
    if (held().blocked) return false;
    return tvx::StoredDocument::save(kFile, current().toJson());
}

bool RunRecords::keptAside() {
    // Loads if nothing has yet; otherwise the flag would still be its default.
    current();
    return held().keptAside;
}

const std::string& RunRecords::keptAs() {
    current();
    return held().keptAs;
}

bool RunRecords::firstLaunch() {
    current();
    return held().firstLaunch;
}

// Destroys the records, so a reference obtained earlier from current() must not be used
// afterwards.
void RunRecords::reset() {
    held() = Held{};
}

} // namespace Tolvex
