#pragma once
// How big a level the entries build. The readers accept levels up to what the
// level-size checks allow, which takes seconds and gigabytes to build; a fuzzer
// that built those would spend its time on a few inputs and learn nothing about
// the readers. Larger levels are still read and checked, only not built.
#include "level/WorldProperties.h"
#include "platform/Scene.h"

namespace tvxfuzz {

bool fitsBuildBudget(const Tolvex::WorldProperties& world);
// Every level generator in the scene (active or not) within the budget.
bool levelsFitBuildBudget(const tvx::Scene& scene);

} // namespace tvxfuzz
