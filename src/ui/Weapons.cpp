/*
 * Loads the weapon records from a folder of JSON files and accepts them only as a complete,
 * consistent set. Weapons::read passes each file through parse, where a RecordReader checks the
 * members and gathers every problem instead of stopping at the first. The records are then sorted
 * and checked against one another for repeated numbers, repeated names and gaps. One problem
 * anywhere means no set at all, with the reasons joined line by line. byNumber relies on those
 * checks, since it uses the number directly as a position.
 */
#include "ui/Weapons.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/JsonParse.h"

namespace Tolvex {

namespace {

using Json = nlohmann::json;

const char* kindOf(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "true or false";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

// Reads one record's members, collecting a line for each problem.
class RecordReader {
  public:
    RecordReader(std::string file, const Json& doc) : file_(std::move(file)), doc_(doc) {}

    // Stays empty only if the record passed every check; parse decides by this whether to hand the
    // record out.
    std::vector<std::string> problems;

    // Null means absent. The readers below do nothing on null, so a missing member is reported
    // once, here, and an optional one leaves the record's default in place.
    const Json* member(const Json& in, const std::string& path, const char* key, bool required = true) {
        auto it = in.find(key);
        if (it != in.end()) return &*it;
        if (required) complain(join(path, key), "missing");
        return nullptr;
    }
    // Reports misspelt members, which would otherwise be ignored without a word. `in` has to be an
    // object, since the loop asks each element for its key; the callers check that first.
    void known(const Json& in, const std::string& path, std::initializer_list<const char*> keys) {
        for (auto it = in.begin(); it != in.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                complain(join(path, it.key()), "is not a member of a weapon record");
    }
    // The range is tested on the JSON value before it becomes an int, so a huge number is refused
    // and cannot wrap. A number written as 5.0 is refused too, as JSON holds it as a
    // floating-point value. On refusal `out` keeps what it had.
    void wholeNumber(const Json* j, const std::string& path, int& out, int least) {
        if (!j) return;
        if (!j->is_number_integer() || *j < least || *j > 1000000000) {
            complain(path, "expected a whole number of at least " + std::to_string(least) + ", got " +
                               (j->is_number() ? j->dump() : std::string(kindOf(*j))));
            return;
        }
        out = j->get<int>();
    }
    // Whole numbers pass as well, so 1 and 1.0 are both accepted here.
    void number(const Json* j, const std::string& path, float& out) {
        if (!j) return;
        if (!j->is_number()) {
            complain(path, std::string("expected a number, got ") + kindOf(*j));
            return;
        }
        out = j->get<float>();
    }
    void text(const Json* j, const std::string& path, std::string& out, bool nonEmpty = true) {
        if (!j) return;
        if (!j->is_string() || (nonEmpty && j->get_ref<const std::string&>().empty())) {
            complain(path, std::string(nonEmpty ? "expected a text that is not empty, got "
                                                : "expected a text, got ") +
                               (j->is_string() ? "\"\"" : kindOf(*j)));
            return;
        }
        out = j->get<std::string>();
    }
    void flag(const Json* j, const std::string& path, bool& out) {
        if (!j) return;
        if (!j->is_boolean()) {
            complain(path, std::string("expected true or false, got ") + kindOf(*j));
            return;
        }
        out = j->get<bool>();
    }
    // Tells the caller whether it may look inside. Null gives false without a complaint, because
    // member() has already made one.
    bool object(const Json* j, const std::string& path) {
        if (!j) return false;
        if (j->is_object()) return true;
        complain(path, std::string("expected an object, got ") + kindOf(*j));
        return false;
    }
    // An empty path stands for the document as a whole; otherwise a line reads like "file:
    // ammo.start: missing".
    void complain(const std::string& path, const std::string& what) {
        problems.push_back(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }
    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    // Carries on after a problem so that one run lists all of a file's mistakes. The record
    // returned may therefore be half filled and counts only while `problems` is empty.
    WeaponRecord read() {
        WeaponRecord r;
        r.file = file_;
        // The one early way out: without an object there are no members to look for, and each
        // would only add a "missing" line.
        if (!doc_.is_object()) {
            complain("", std::string("expected an object (a weapon record), got ") + kindOf(doc_));
            return r;
        }
        known(doc_, "",
              {"number", "name", "behaviour", "icon", "look", "sounds", "damage", "wallDamage", "ammo",
               "alwaysCarried", "description"});
        wholeNumber(member(doc_, "", "number"), "number", r.number, 1);
        text(member(doc_, "", "name"), "name", r.name);
        text(member(doc_, "", "behaviour"), "behaviour", r.behaviour);
        // An empty name is passed over here, since text() has already complained about it.
        if (!r.behaviour.empty() && !tvx::Assets::exists(r.behaviour))
            complain("behaviour", "no prefab \"" + r.behaviour + "\" in the asset folder");
        if (const Json* icon = member(doc_, "", "icon"); object(icon, "icon")) {
            known(*icon, "icon", {"sprite", "color"});
            text(member(*icon, "icon", "sprite"), "icon.sprite", r.icon.sprite);
            // The colour may be left out, but if given it needs exactly four elements; each is
            // then checked on its own, so a bad one is reported as, say, icon.color[2].
            if (const Json* c = member(*icon, "icon", "color", false)) {
                if (!c->is_array() || c->size() != 4)
                    complain("icon.color",
                             std::string("expected four numbers [r, g, b, a], got ") + kindOf(*c));
                else
                    for (size_t i = 0; i < 4; ++i)
                        number(&(*c)[i], "icon.color[" + std::to_string(i) + "]", r.icon.color[i]);
            }
        }
        text(member(doc_, "", "look"), "look", r.look);
        // The keys under "sounds" are free, so known() is not called on them; each is kept as it
        // is written.
        if (const Json* sounds = member(doc_, "", "sounds"); object(sounds, "sounds"))
            for (auto it = sounds->begin(); it != sounds->end(); ++it) {
                const std::string path = "sounds." + it.key();
                if (!it->is_array()) {
                    complain(path, std::string("expected an array of sound names, got ") + kindOf(*it));
                    continue;
                }
                // The lookup creates the entry, so a key with an empty array still appears in the
                // record, with no names.
                std::vector<std::string>& names = r.sounds[it.key()];
                for (size_t i = 0; i < it->size(); ++i) {
                    std::string name;
                    text(&(*it)[i], path + "[" + std::to_string(i) + "]", name);
                    names.push_back(name);
                }
            }
        wholeNumber(member(doc_, "", "damage"), "damage", r.damage, 0);
        if (const Json* w = member(doc_, "", "wallDamage", false)) {
            float v = 0;
            number(w, "wallDamage", v);
            r.wallDamage = v;
        }
        if (const Json* ammo = member(doc_, "", "ammo"); object(ammo, "ammo")) {
            known(*ammo, "ammo", {"start", "most", "pickup"});
            wholeNumber(member(*ammo, "ammo", "start"), "ammo.start", r.ammo.start, 0);
            wholeNumber(member(*ammo, "ammo", "most"), "ammo.most", r.ammo.most, 0);
            wholeNumber(member(*ammo, "ammo", "pickup"), "ammo.pickup", r.ammo.pickup, 0);
        }
        flag(member(doc_, "", "alwaysCarried", false), "alwaysCarried", r.alwaysCarried);
        // Has to be present but may be empty, unlike the other texts.
        text(member(doc_, "", "description"), "description", r.description, false);
        return r;
    }

  private:
    std::string file_;
    // A reference, not a copy: the document must outlive the reader, as the local `doc` in parse
    // does.
    const Json& doc_;
};

std::string lines(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems)
        s += (s.empty() ? "" : "\n") + p;
    return s;
}

} // namespace

// `file` serves only to label the messages and nothing is opened here, so text from any source can
// be parsed. Broken JSON gives a single reason; well-formed JSON gives one line per bad member.
std::optional<WeaponRecord> Weapons::parse(std::string_view text, std::string_view file, std::string& why) {
    std::string problem;
    std::optional<Json> doc = tvx::parseJsonText(text, problem);
    if (!doc) {
        why = std::string(file) + ": " + problem;
        return std::nullopt;
    }
    RecordReader reader{std::string(file), *doc};
    WeaponRecord r = reader.read();
    if (!reader.problems.empty()) {
        why = lines(reader.problems);
        return std::nullopt;
    }
    return r;
}

// `why` may be null when the caller needs no reasons. A set that is returned holds at least one
// record, because an empty folder counts as a problem.
std::optional<Weapons> Weapons::read(std::string* why, std::string_view folder) {
    std::vector<std::string> problems;
    Weapons out;
    const std::vector<std::string> files = tvx::Assets::list(folder, ".json");
    if (files.empty())
        problems.push_back(std::string(folder) + "/: no weapon records (<name>.json) in " +
                           tvx::Assets::root());
    for (const std::string& file : files) {
        std::string text, problem;
        if (!tvx::Assets::readText(file, text, problem)) {
            problems.push_back(file + ": " + problem);
            continue;
        }
        if (std::optional<WeaponRecord> r = parse(text, file, problem))
            out.records.push_back(std::move(*r));
        else
            problems.push_back(problem);
    }
    // Puts number n at index n - 1 if the numbers turn out to be complete. Being stable, it leaves
    // records with equal numbers in the order their files were listed, which settles which one is
    // reported as the repeat.
    std::stable_sort(out.records.begin(), out.records.end(),
                     [](const WeaponRecord& a, const WeaponRecord& b) { return a.number < b.number; });
    for (size_t i = 0; i < out.records.size(); ++i) {
        const WeaponRecord& r = out.records[i];
        // Looks only at earlier records, so each pair is compared once and a clash is reported
        // once, against the later of the two.
        for (size_t j = 0; j < i; ++j) {
            if (out.records[j].number == r.number)
                problems.push_back(r.file + ": number: " + std::to_string(r.number) +
                                   " is also the number of " + out.records[j].file);
            if (out.records[j].name == r.name)
                problems.push_back(r.file + ": name: \"" + r.name + "\" is also the name in " +
                                   out.records[j].file);
        }
    }
    // Checked only when all else passed: a file that was refused would leave a hole here and be
    // reported a second time as a gap. With repeats ruled out and numbers starting at 1, a
    // mismatch can only be a gap: 1, 2, 4 stops at index 2, where 4 is not 3, and names weapon 3
    // as missing.
    if (problems.empty())
        for (size_t i = 0; i < out.records.size(); ++i)
            if (out.records[i].number != int(i) + 1) {
                problems.push_back(out.records[i].file +
                                   ": number: " + std::to_string(out.records[i].number) +
                                   " leaves a gap; the numbers run from 1 with none missing (no weapon " +
                                   std::to_string(i + 1) + ")");
                // Every record after a gap is out of step too, so only the first is worth a line.
                break;
            }
    if (!problems.empty()) {
        if (why) *why = lines(problems);
        return std::nullopt;
    }
    return out;
}

// The match is exact, and at most one record can fit in a set that read() returned. The pointer
// leads into `records` and lasts only while that list is left unchanged.
const WeaponRecord* Weapons::byName(std::string_view name) const {
    for (const WeaponRecord& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

// Depends on read() having made the numbers run from 1 without gaps. Testing for at least 1 first
// keeps a negative number from turning into a huge size_t; with 8 records, 0 and 9 both give null.
const WeaponRecord* Weapons::byNumber(int number) const {
    return number >= 1 && size_t(number) <= records.size() ? &records[size_t(number) - 1] : nullptr;
}

} // namespace Tolvex
