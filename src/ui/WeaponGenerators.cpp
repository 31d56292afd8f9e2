/*
 * Turns the weapon records into scene content. Generators that need the records read them afresh
 * on each call, so they share no state; they hand back JSON in `made`, or false with the reason in
 * `why`. Whole objects start from a behaviour or template file, in which `fill` swaps each marker
 * for what `memberValue` takes from the record, with a Making carrying the state of that one copy.
 * The other generators list paths, ammunition figures or an index. Results follow the order of the
 * records.
 */
#include "ui/WeaponGenerators.h"

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/JsonParse.h"
#include "platform/SceneFile.h"
#include "ui/WeaponStats.h"
#include "ui/Weapons.h"

namespace Tolvex {

namespace {

using Json = nlohmann::json;

// The record a marker stands for, with its place among the weapons.
struct Slot {
    // A reference into the loaded records, so the Weapons it came from must outlive the Slot.
    const WeaponRecord& record;
    size_t index;
    size_t count;
};

// Where a template's "place" marker puts one weapon's copy.
using Place = std::function<Json(const Slot&)>;

// State for filling one document from one record. `soundsUsed` gathers the event lists met on the
// way, for `lay` to check afterwards, and `why` holds the reason when a marker cannot be filled.
struct Making {
    Slot slot;
    std::string path; // the object's path in its document, for "path"
    Place place;
    std::set<std::string> soundsUsed;
    std::string why;
};

std::optional<Weapons> readWeapons(std::string& why) {
    return Weapons::read(&why);
}

// Every failure names the file in `why`, whether it cannot be read, does not parse or is not an
// object at the top. Callers may therefore index the result by key.
std::optional<Json> readObject(const std::string& file, std::string& why) {
    std::string text, problem;
    if (!tvx::Assets::readText(file, text, problem)) {
        why = file + ": " + problem;
        return std::nullopt;
    }
    std::optional<Json> doc = tvx::parseJsonText(text, problem);
    if (!doc) {
        why = file + ": " + problem;
        return std::nullopt;
    }
    if (!doc->is_object()) {
        why = file + ": expected an object";
        return std::nullopt;
    }
    return doc;
}

bool isMarker(const Json& j) {
    return j.is_object() && j.value("generated", Json()) == "weaponRecord";
}

// A figure as a card shows it: whole numbers bare, small ones to a tenth.
std::string figure(float v) {
    // 12.4 gives "12" and 0.25 gives "0.3". 9.96 rounds to 10.0 in tenths, which is whole, so it
    // gives "10" and not "10.0".
    const float tenths = std::round(v * 10.0f) / 10.0f;
    if (v >= 10.0f || tenths == std::round(tenths)) return std::to_string(int(std::lround(v)));
    std::string s = std::to_string(tenths);
    return s.substr(0, s.find('.') + 2);
}

// Texts are drawn a line at a time, so a description longer than a card is
// broken between words into lines of at most `width` characters.
std::string wrapped(const std::string& text, size_t width) {
    std::string out, line, word;
    // Moves the finished word onto the line, first ending the line if the word and its space would
    // not fit. With width 10, "fast heavy gun" breaks after "heavy", as "fast heavy" is exactly 10
    // long. A word longer than the width stands uncut on its own line, and the empty-word test
    // makes a run of spaces count as one.
    auto flush = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            flush();
        else
            word += c;
    }
    // The last word has no space after it, so it is still waiting here.
    flush();
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// Finds the value a marker stands for. No value means failure with the reason in `m.why`, whereas
// a JSON null is a proper result, as for a record without wall damage. `key` is the name of the
// member the marker sits under and matters only for "sounds".
std::optional<Json> memberValue(const Json& marker, const std::string& key, Making& m) {
    const WeaponRecord& r = m.slot.record;
    const std::string member = marker.value("member", "");
    std::optional<Json> v;
    if (member == "name")
        v = r.name;
    else if (member == "number")
        v = r.number;
    else if (member == "look")
        v = r.look;
    else if (member == "damage")
        v = r.damage;
    else if (member == "wallDamage")
        v = r.wallDamage ? Json(*r.wallDamage) : Json(); // null: its shots keep their own
    else if (member == "icon.sprite")
        v = r.icon.sprite;
    else if (member == "icon.color")
        v = Json(r.icon.color);
    else if (member == "ammo.start")
        v = r.ammo.start;
    else if (member == "ammo.pickup")
        v = r.ammo.pickup;
    else if (member == "description")
        v = r.description;
    else if (member == "descriptionLines")
        v = wrapped(r.description, size_t(marker.value("width", 48)));
    else if (member == "stats") {
        std::string problem;
        std::optional<WeaponStats> st = weaponStats(r, problem);
        if (!st) {
            m.why = r.file + ": its figures: " + problem;
            return std::nullopt;
        }
        v = "DMG " + figure(st->damage) + " \u00b7 " + figure(st->shotsPerSecond) + "/s \u00b7 " +
            figure(st->reach);
    } else if (member == "menuName")
        v = "Weapon " + std::to_string(r.number);
    else if (member == "label")
        v = std::to_string(r.number) + "  " + r.name;
    else if (member == "path")
        v = m.path;
    else if (member == "place" && m.place)
        v = m.place(m.slot);
    else if (member == "counter") {
        // A weapon that fires for as long as it is held spends a fraction a
        // frame, which only the launcher's counter keeps.
        std::string why;
        // The inner `why` keeps a failed read out of `m.why`: a behaviour that cannot be read
        // simply counts as not continuous.
        std::optional<Json> b = readObject(r.behaviour, why);
        bool continuous = false;
        if (b)
            for (const Json& c : b->value("components", Json::array()))
                if (c.is_object() && c.value("type", "") == "Launcher") continuous = true;
        v = continuous ? "LauncherAmmo" : "Ammo";
    } else if (member == "sounds") {
        // The marker does not name its event list; the member it stands under does, so that member
        // and the record's sound list must be spelled alike.
        auto it = r.sounds.find(key);
        if (it == r.sounds.end()) {
            m.why = r.file + ": sounds: no \"" + key + "\", the event list its behaviour " + r.behaviour +
                    " plays sounds from";
            return std::nullopt;
        }
        m.soundsUsed.insert(key);
        Json list = Json::array();
        for (const std::string& s : it->second)
            list.push_back({{"target", "Player"},
                            {"component", "SoundPlayer"},
                            {"operation", "PlaySound"},
                            {"argument", s}});
        v = std::move(list);
    }
    // An unknown member ends here, and so does "place" when the Making has no Place, as in `lay`.
    if (!v) {
        m.why =
            "no weapon record member \"" + member + "\" to stand in for (in the template of " + r.file + ")";
        return std::nullopt;
    }
    // Text conversion comes before the suffix because "then" joins only strings. The number 3 with
    // "text" and a "then" of " left" becomes "3 left"; without "text" it stays the number 3 and
    // the suffix is ignored.
    if (marker.value("text", false)) v = v->is_string() ? *v : Json(v->dump());
    if (auto then = marker.find("then"); then != marker.end() && then->is_string() && v->is_string())
        v = v->get<std::string>() + then->get<std::string>();
    return v;
}

// Puts the record's values in place of every marker in `j`; false with m.why.
bool fill(Json& j, Making& m, const std::string& key = "") {
    // A marker is replaced whole, and the value put in is not searched for further markers. On
    // failure the document is left partly filled, so callers drop it.
    if (isMarker(j)) {
        std::optional<Json> v = memberValue(j, key, m);
        if (!v) return false;
        j = std::move(*v);
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!fill(*it, m, it.key())) return false;
    } else if (j.is_array()) {
        // Elements pass on the array's own key, so a marker inside a list still knows which member
        // the list belongs to.
        for (Json& e : j)
            if (!fill(e, m, key)) return false;
    }
    return true;
}

std::string under(const Json& entry) {
    const Json& u = entry.value("under", Json(""));
    return u.is_string() ? u.get<std::string>() : "";
}

// An entry under "Panel" gives "Panel/Weapon 3"; with "under" missing, empty or not a string, the
// bare name is the path.
std::string childPath(const Json& entry, const std::string& name) {
    const std::string base = under(entry);
    return base.empty() ? name : base + "/" + name;
}

// Builds one weapon from its behaviour file. The object takes the record's name whatever the file
// says, and that name is also its "path".
std::optional<Json> lay(const WeaponRecord& r, size_t index, size_t count, std::string& why) {
    std::optional<Json> b = readObject(r.behaviour, why);
    if (!b) {
        why = r.file + ": behaviour: " + why;
        return std::nullopt;
    }
    Making m{{r, index, count}, r.name, nullptr, {}, {}};
    (*b)["name"] = r.name;
    if (!fill(*b, m)) {
        why = m.why;
        return std::nullopt;
    }
    // The reverse of the check in `memberValue`: there a behaviour asks for sounds the record
    // lacks, here the record gives sounds that no marker asked for. Either way the weapon is
    // refused, so a misspelled list name cannot pass silently.
    for (const auto& [list, sounds] : r.sounds)
        if (!m.soundsUsed.contains(list)) {
            why = r.file + ": sounds." + list + ": its behaviour " + r.behaviour + " has no event list \"" +
                  list + "\" that plays the record's sounds";
            return std::nullopt;
        }
    return b;
}

// One bad record fails the whole mount; `made` may then hold the weapons laid before it.
bool mount(const Json&, Json& made, std::string& why) {
    std::optional<Weapons> weapons = readWeapons(why);
    if (!weapons) return false;
    made = Json::array();
    for (size_t i = 0; i < weapons->records.size(); ++i) {
        std::optional<Json> b = lay(weapons->records[i], i, weapons->records.size(), why);
        if (!b) return false;
        made.push_back(std::move(*b));
    }
    return true;
}

// Makes one filled copy of a template per record. The template's file is named by the entry's
// `key` member, `place` answers its "place" markers, and `adjust`, which may be null, gets the
// last word on each copy.
bool fromTemplate(const Json& entry, const char* key, bool (*adjust)(Json&, const WeaponRecord&), Place place,
                  Json& made, std::string& why) {
    std::optional<Weapons> weapons = readWeapons(why);
    if (!weapons) return false;
    const Json& file = entry.value(key, Json());
    if (!file.is_string()) {
        why = std::string("\"") + key + "\": expected the template's prefab file";
        return false;
    }
    std::optional<Json> t = readObject(file.get<std::string>(), why);
    if (!t) return false;
    made = Json::array();
    for (size_t i = 0; i < weapons->records.size(); ++i) {
        const WeaponRecord& r = weapons->records[i];
        // Filling overwrites the markers, so each record needs an untouched copy of the template.
        Json copy = *t;
        Making m{{r, i, weapons->records.size()},
                 childPath(entry, "Weapon " + std::to_string(r.number)),
                 place,
                 {},
                 {}};
        if (!fill(copy, m)) {
            why = m.why;
            return false;
        }
        // Runs after the filling, so it works on actions and components that already hold the
        // record's values.
        if (adjust && !adjust(copy, r)) {
            why = r.file + ": the template " + file.get<std::string>() + " has no Toggle to keep on";
            return false;
        }
        made.push_back(std::move(copy));
    }
    return true;
}

// A single number serves every index, while an array is read by position. "spacing": 60 thus sets
// both directions of the toggles, and [300, 50] sets them apart; a missing or unfit value gives
// `otherwise`.
float number(const Json& entry, const char* key, size_t i, float otherwise) {
    const Json& v = entry.value(key, Json());
    if (v.is_number()) return v.get<float>();
    if (v.is_array() && i < v.size() && v[i].is_number()) return v[i].get<float>();
    return otherwise;
}

bool cards(const Json& entry, Json& made, std::string& why) {
    const float spacing = number(entry, "spacing", 0, 112);
    // Packed against the panel's right edge in number order, the last entry at it.
    Place place = [spacing](const Slot& s) {
        // Three cards at spacing 112 stand at -224, -112 and 0.
        return Json::array({-float(s.count - 1 - s.index) * spacing, 0.0f});
    };
    return fromTemplate(entry, "card", nullptr, place, made, why);
}

// The always-carried weapon's toggle shows it chosen and cannot be changed.
bool keepOn(Json& toggle, const WeaponRecord& r) {
    if (!r.alwaysCarried) return true;
    Json& comps = toggle["components"];
    bool found = false;
    Json kept = Json::array();
    for (Json& c : comps) {
        const std::string type = c.value("type", "");
        // Leaving this component out of `kept` removes it from the copy.
        if (type == "LockedLook") continue;
        if (type == "Toggle") {
            found = true;
            c["isOn"] = true;
            c["interactable"] = false;
            Json actions = Json::array();
            // Only the actions that would switch the weapon's stored key are dropped; others on
            // the toggle stay.
            for (Json& a : c.value("onValueChanged", Json::array()))
                if (a.value("operation", "") != "SelectWeapon") actions.push_back(a);
            c["onValueChanged"] = std::move(actions);
        }
        kept.push_back(std::move(c));
    }
    // The loop has moved the components out of `comps`, so the list must be put back even where
    // nothing was left out.
    comps = std::move(kept);
    return found;
}

bool toggles(const Json& entry, Json& made, std::string& why) {
    const float across = number(entry, "spacing", 0, 350), down = number(entry, "spacing", 1, 55);
    const float top = number(entry, "top", 0, 95);
    // Columns of four, side by side about the centre.
    Place place = [across, down, top](const Slot& s) {
        // Rounds up: five weapons need (5 + 3) / 4 = 2 columns. With the default spacing the
        // columns stand at -175 and 175, and the fifth weapon, index 4, opens the second at the
        // top, y 95.
        const size_t columns = (s.count + 3) / 4;
        const float x = (float(s.index / 4) - float(columns - 1) / 2.0f) * across;
        return Json::array({x, top - float(s.index % 4) * down});
    };
    return fromTemplate(entry, "toggle", keepOn, place, made, why);
}

// Lists the paths of the records `which` accepts. The names must agree with those the objects
// really carry: `menuNames` gives the "Weapon 3" form that `fromTemplate` also uses for its paths,
// otherwise the record's own name is used.
bool paths(const Json& entry, Json& made, std::string& why, std::function<bool(const WeaponRecord&)> which,
           bool menuNames) {
    std::optional<Weapons> weapons = readWeapons(why);
    if (!weapons) return false;
    made = Json::array();
    for (const WeaponRecord& r : weapons->records)
        if (which(r))
            made.push_back(childPath(entry, menuNames ? "Weapon " + std::to_string(r.number) : r.name));
    return true;
}

} // namespace

// Lays out a record by itself as place 0 of 1. Index and count serve only "place" markers, which
// `lay` does not support, so the result is the same as in the mount.
std::optional<Json> layBehaviour(const WeaponRecord& record, std::string& why) {
    return lay(record, 0, 1, why);
}

void registerWeaponGenerators() {
    tvx::SceneFile::setGenerator("weaponMount", mount);
    tvx::SceneFile::setGenerator("weaponCards", cards);
    tvx::SceneFile::setGenerator("weaponToggles", toggles);
    tvx::SceneFile::setGenerator("weaponPanelEntries", [](const Json& e, Json& made, std::string& why) {
        return paths(
            e, made, why, [](const WeaponRecord&) { return true; }, false);
    });
    tvx::SceneFile::setGenerator("weaponAlwaysCarried", [](const Json& e, Json& made, std::string& why) {
        return paths(
            e, made, why, [](const WeaponRecord& r) { return r.alwaysCarried; }, false);
    });
    tvx::SceneFile::setGenerator("weaponToggleList", [](const Json& e, Json& made, std::string& why) {
        return paths(
            e, made, why, [](const WeaponRecord& r) { return !r.alwaysCarried; }, true);
    });
    tvx::SceneFile::setGenerator("weaponToggleAll", [](const Json& e, Json& made, std::string& why) {
        return paths(
            e, made, why, [](const WeaponRecord&) { return true; }, true);
    });
    tvx::SceneFile::setGenerator("weaponAlwaysCarriedIndex", [](const Json&, Json& made, std::string& why) {
        std::optional<Weapons> weapons = readWeapons(why);
        if (!weapons) return false;
        // Zero stands when no record is always carried; with several, the first one counts.
        made = 0;
        for (size_t i = 0; i < weapons->records.size(); ++i)
            if (weapons->records[i].alwaysCarried) {
                made = int(i);
                break;
            }
        return true;
    });
    tvx::SceneFile::setGenerator("weaponPickupAmmo", [](const Json&, Json& made, std::string& why) {
        std::optional<Weapons> weapons = readWeapons(why);
        if (!weapons) return false;
        // One figure per record, without gaps, so a weapon's position here equals its position
        // among the records.
        made = Json::array();
        for (const WeaponRecord& r : weapons->records)
            made.push_back(r.ammo.pickup);
        return true;
    });
    // Met only where no record is being laid out.
    tvx::SceneFile::setGenerator("weaponRecord", [](const Json&, Json&, std::string& why) {
        why = "a weapon record's member stands only in a weapon's behaviour or in a panel or menu template "
              "laid out from the records";
        return false;
    });
}

} // namespace Tolvex
