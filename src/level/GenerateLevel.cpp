#include "level/GenerateLevel.h"

#include <vector>

#include "level/LevelGeneration.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Tolvex {

LevelGeneration* GenerateLevel::findGenerator() const {
    tvx::Scene* s = object().scene();
    LevelGeneration* gen = s ? s->findComponent<LevelGeneration>(true) : nullptr;
    if (!gen) tvx::log::info("GenerateLevel : the scene has no LevelGeneration.");
    return gen;
}

void GenerateLevel::GenerateLevelInEditMode() {
    LevelGeneration* gen = findGenerator();
    if (!gen) return;
    gen->canGenerateInEditMode = true;
    gen->StartGenerating();
}

void GenerateLevel::ClearMap() {
    stopAllRoutines();
    tvx::Scene* s = object().scene();
    if (!s) return;

    // Enemies are found by their health component's registered name, so the
    // level folder needs nothing from the enemies folder. Inactive ones go too:
    // a stored scene should keep none.
    std::vector<tvx::Object*> doomed;
    s->forEachObject([&](tvx::Object& o) {
        for (const auto& c : o.components())
            if (!c->destroyPending() && c->type().name == "HealthScore") {
                doomed.push_back(&o);
                break;
            }
    });
    // A doomed object's parent may be doomed too; destroy from the top down.
    std::vector<tvx::Ref<tvx::Object>> refs(doomed.begin(), doomed.end());
    for (auto& r : refs)
        if (r) tvx::destroyImmediate(r.get());

    for (const char* name : {"LevelParent", "Spawned Objects"})
        if (tvx::Object* o = s->find(name, true)) tvx::destroyImmediate(o);

    LevelGeneration* gen = findGenerator();
    if (!gen) return;
    if (gen->groundMap) gen->groundMap->clearAllTiles();
    if (gen->wallsMap) gen->wallsMap->clearAllTiles();
    if (!gen->MapProperties.extraSurface.empty()) gen->ClearSurfaces();
    gen->ClearValues();
}

} // namespace Tolvex
