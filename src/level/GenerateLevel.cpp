#include "level/GenerateLevel.h"

#include <vector>

#include "level/LevelGeneration.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Tolvex {

LevelGeneration* GenerateLevel::findGenerator(tvx::Scene& scene) {
    LevelGeneration* gen = scene.findComponent<LevelGeneration>(true);
    if (!gen) tvx::log::info("GenerateLevel : the scene has no LevelGeneration.");
    return gen;
}

void GenerateLevel::GenerateLevelInEditMode() {
    if (object().scene()) GenerateLevelIn(*object().scene());
}

void GenerateLevel::ClearMap() {
    stopAllRoutines();
    if (object().scene()) ClearMapIn(*object().scene());
}

bool GenerateLevel::GenerateLevelIn(tvx::Scene& scene) {
    LevelGeneration* gen = findGenerator(scene);
    if (!gen) return false;
    // Checked as a level built from the settings, as the build below is.
    const bool stored = gen->canGenerateInEditMode;
    gen->canGenerateInEditMode = false;
    const bool inRange = gen->CheckRanges();
    gen->canGenerateInEditMode = inRange || stored;
    if (!inRange) return true;
    gen->StartGenerating();
    return true;
}

bool GenerateLevel::ClearMapIn(tvx::Scene& s) {
    // Enemies are found by their health component's registered name, so the
    // level folder needs nothing from the enemies folder. Inactive ones go too:
    // a stored scene should keep none.
    std::vector<tvx::Ref<tvx::Object>> doomed;
    s.forEachObject([&](tvx::Object& o) {
        for (const auto& c : o.components())
            if (!c->destroyPending() && c->type().name == "HealthScore") {
                doomed.push_back(&o);
                break;
            }
    });
    // A doomed object may lie under another; its handle is empty by then.
    for (auto& r : doomed)
        if (r) tvx::destroyImmediate(r.get());

    for (const char* name : {"LevelParent", "Spawned Objects"})
        if (tvx::Object* o = s.find(name, true)) tvx::destroyImmediate(o);

    LevelGeneration* gen = findGenerator(s);
    if (!gen) return false;
    if (gen->groundMap) gen->groundMap->clearAllTiles();
    if (gen->wallsMap) gen->wallsMap->clearAllTiles();
    if (!gen->MapProperties.extraSurface.empty()) gen->ClearSurfaces();
    gen->ClearValues();
    return true;
}

} // namespace Tolvex
