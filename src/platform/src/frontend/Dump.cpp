#include "platform/Dump.h"

#include <map>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/UiRect.h"

namespace tvx::dump {
namespace {

std::map<std::string, std::function<nlohmann::json()>>& providers() {
    static std::map<std::string, std::function<nlohmann::json()>> p;
    return p;
}

} // namespace

void provide(const std::string& name, std::function<nlohmann::json()> value) {
    providers()[name] = std::move(value);
}
void clearProviders() {
    providers().clear();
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
        objects.push_back({{"path", o.path()},
                           {"active", o.activeInScene()},
                           {"tag", o.tag()},
                           {"layer", o.layer()},
                           {"position", {p.x, p.y, p.z}}});
    });
    out["objects"] = std::move(objects);
    json settings = json::object();
    for (auto& [k, v] : Settings::all())
        settings[k] = v;
    out["settings"] = std::move(settings);
    json statics = json::object();
    out["score"] = 0;
    for (auto& [name, fn] : providers()) {
        if (name == "score")
            out["score"] = json(fn());
        else
            statics[name] = json(fn());
    }
    out["statics"] = std::move(statics);
    json lines = json::array();
    for (const auto& l : log::lines())
        lines.push_back((l.level == log::Level::Error ? "error: " : "") + l.text);
    out["log"] = std::move(lines);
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
