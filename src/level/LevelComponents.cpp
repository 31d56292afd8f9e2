/*
 * Registers the level generator and the edit-time tool as component types, giving the generator
 * its own reader so that its stored lists end up shared.
 */
#include "level/LevelComponents.h"

#include "level/CellListCodec.h"
#include "level/GenerateLevel.h"
#include "level/LevelGeneration.h"
#include "platform/Reflection.h"

namespace Tolvex {

namespace {

void readLevelGeneration(tvx::Component& c, const tvx::Json& j, tvx::ReadContext& ctx) {
    tvx::readFields<LevelGeneration>(c, j, ctx);
    // Must come after readFields, because it compares the lists just read.
    static_cast<LevelGeneration&>(c).relinkSurfaceRows();
}

} // namespace

void registerLevelComponents() {
    tvx::ComponentType& gen = tvx::registerComponent<LevelGeneration>("LevelGeneration");
    gen.readFields = &readLevelGeneration;
    tvx::registerComponent<GenerateLevel>("GenerateLevel");
}

} // namespace Tolvex
