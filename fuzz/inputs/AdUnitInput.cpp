// The ad-unit document the way the loader meets it: the shipped loader scene
// fetches it (here from a file address, as --ad-url gives it) and plays until the
// download has ended. A document it took must have filled each identifier from
// the member of that name when that member is a string, and left it empty
// otherwise, and opened scene 1; one it refused must be reported naming the
// address, with nothing copied and the loader still current.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/idsholder.h"
#include "ads/load_ids.h"
#include "inputs/Readers.h"
#include "inputs/Sandbox.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace tvxfuzz {

namespace {

struct Field {
    const char* name;
    const std::string* value;
};

std::vector<Field> heldFields() {
    std::vector<Field> fields;
    forEachAdUnit(idsholder::ids, [&](const char* name, const std::string& value) {
        fields.push_back({name, &value});
    });
    return fields;
}

} // namespace

Verdict feedAdUnits(std::string_view bytes) {
    return guarded([&] {
        FreshGame game;
        idsholder::clear();
        load_ids::failure.clear();
        const std::string file = sandboxScratch() + "/adunits.json";
        writeInput(file, bytes);
        load_ids::urlOverride = "file://" + file;
        tvx::SceneManager::setBuildList({"scenes/loader.json", "scenes/menu.json"});
        Verdict v;
        if (!tvx::SceneManager::loadScene(0)) {
            v.fault = "the shipped loader scene did not load";
            load_ids::urlOverride.clear();
            return v;
        }
        for (int i = 0; i < 3; ++i)
            tvx::Engine::get().frame(1.0f / 60.0f);
        load_ids::urlOverride.clear();
        const int scene = tvx::SceneManager::currentSceneNumber();

        v.accepted = load_ids::failure.empty();
        if (v.accepted) {
            if (scene != 1) v.fault = "it took the document but did not open scene 1";
            // An independent reading of what the document says.
            const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
            for (const Field& f : heldFields()) {
                if (!v.fault.empty()) break;
                const bool isString = doc.is_object() && doc.contains(f.name) && doc[f.name].is_string();
                const std::string want = isString ? doc[f.name].get<std::string>() : "";
                if (*f.value != want)
                    v.fault = std::string(f.name) + " does not hold what the document gives it";
            }
            return v;
        }
        for (const tvx::log::Line& line : tvx::log::lines())
            v.message += line.text + "\n";
        v.fault = refusalFault(v.message, file);
        if (v.fault.empty() && scene != 0) v.fault = "it refused the document but left the loader";
        for (const Field& f : heldFields())
            if (v.fault.empty() && !f.value->empty())
                v.fault = std::string("it refused the document but copied ") + f.name;
        return v;
    });
}

} // namespace tvxfuzz
