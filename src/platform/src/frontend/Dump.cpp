/*
 * Builds a JSON snapshot of the running game and writes it to a file. Game code registers
 * callbacks beforehand through provide() and section(); snapshot() calls them while it assembles
 * the document, so they report the values of that moment. The ordered JSON type keeps members in
 * the order they are added, which is why a section has to say on which side of "statics" it goes.
 */
#include "platform/Dump.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/UiRect.h"
#include "platform/Utf8.h"

namespace tvx::dump {
namespace {

// A static inside the function is built on first use, so registering from another file's static
// initialiser works. The map sorts by name, which makes the order of "statics" independent of the
// order of registration.
std::map<std::string, std::function<nlohmann::json()>>& providers() {
    static std::map<std::string, std::function<nlohmann::json()>> p;
    return p;
}

struct Section {
    std::string name;
    std::function<nlohmann::ordered_json()> value;
    Place place;
};

std::vector<Section>& sections() {
    static std::vector<Section> s;
    return s;
}

// The members snapshot() writes itself. A section under one of these names would overwrite that
// member or be overwritten by it, so a new fixed member has to be added here too.
constexpr std::array<std::string_view, 7> kFixedMembers = {"frame",    "time",    "scene", "objects",
                                                           "settings", "statics", "log"};

// The game's sections and the objects' names may hold text from outside (a
// download's failure, a stored key); the serialiser takes only UTF-8.
void makeValidText(nlohmann::ordered_json& j) {
    if (j.is_string()) {
        utf8::makeValid(j.get_ref<std::string&>());
    } else if (j.is_array()) {
        for (auto& e : j)
            makeValidText(e);
    } else if (j.is_object()) {
        bool keysValid = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            keysValid = keysValid && utf8::isValid(it.key());
            makeValidText(it.value());
        }
        // Keys cannot be changed in place, so the object is rebuilt, in the same order, only when
        // one of them is invalid. Should two keys become equal once repaired, the later value
        // wins.
        if (keysValid) return;
        nlohmann::ordered_json rebuilt = nlohmann::ordered_json::object();
        for (auto it = j.begin(); it != j.end(); ++it)
            rebuilt[utf8::valid(it.key())] = std::move(it.value());
        j = std::move(rebuilt);
    }
}

} // namespace

void provide(const std::string& name, std::function<nlohmann::json()> value) {
    providers()[name] = std::move(value);
}

void section(const std::string& name, std::function<nlohmann::ordered_json()> value, Place place) {
    if (std::find(kFixedMembers.begin(), kFixedMembers.end(), name) != kFixedMembers.end()) {
        log::error("the dump already has a member \"" + name + "\"; the section is left out");
        return;
    }
    // Registering a name again replaces its callback and place but keeps its position in the list,
    // and so its order among the sections.
    for (Section& s : sections())
        if (s.name == name) {
            s.value = std::move(value);
            s.place = place;
            return;
        }
    sections().push_back({name, std::move(value), place});
}

void clearProviders() {
    providers().clear();
    sections().clear();
}

nlohmann::ordered_json snapshot(int sceneNumber) {
    using json = nlohmann::ordered_json;
    json out;
    out["frame"] = Time::frameCount();
    out["time"] = Time::time();
    out["scene"] = sceneNumber;
    json objects = json::array();
    Engine::get().scene().forEachObject([&](Object& o) {
        if (o.destroyPending()) return;
        // Widgets are laid out when something asks (drawing does); ask here, so a
        // run with a window and one without dump the same places.
        const UiRect* rect = o.getComponent<UiRect>();
        const glm::vec3 p = rect ? rect->position() : o.position();
        json components = json::array();
        for (const auto& c : o.components())
            if (!c->destroyPending()) components.push_back(c->type().name);
        objects.push_back({{"path", o.path()},
                           {"active", o.activeInScene()},
                           {"tag", o.tag()},
                           {"layer", o.layer()},
                           {"position", {p.x, p.y, p.z}},
                           {"components", std::move(components)}});
    });
    out["objects"] = std::move(objects);
    json settings = json::object();
    for (auto& [k, v] : Settings::all())
        settings[k] = v;
    out["settings"] = std::move(settings);
    for (const Section& s : sections())
        if (s.place == Place::BeforeStatics) out[s.name] = s.value();
    json statics = json::object();
    for (auto& [name, fn] : providers())
        statics[name] = json(fn());
    out["statics"] = std::move(statics);
    for (const Section& s : sections())
        if (s.place == Place::AfterStatics) out[s.name] = s.value();
    // The log is read after the callbacks have run, so that lines they log can still appear in the
    // dump.
    json lines = json::array();
    for (const auto& l : log::lines())
        lines.push_back((l.level == log::Level::Error ? "error: " : "") + l.text);
    out["log"] = std::move(lines);
    // This has to come after everything is added: dump() in write() throws on a string that is not
    // valid UTF-8.
    makeValidText(out);
    return out;
}

bool write(const std::string& path, int sceneNumber) {
    std::string why;
    if (!files::write(path, snapshot(sceneNumber).dump(1) + "\n", why)) {
        log::error("cannot write the dump " + why);
        return false;
    }
    return true;
}

} // namespace tvx::dump
