#pragma once
// The edit-time tool: builds the scene's level into the scene before play, so
// that start-up keeps it, and clears it again. Designers reach it through
// `tolvex-edit build-level` / `clear-level`; no game component calls it.
#include <boost/describe.hpp>

#include "platform/Component.h"

namespace tvx {
class Scene;
}

namespace Tolvex {

class LevelGeneration;

class GenerateLevel : public tvx::Component {
  public:
    void GenerateLevelInEditMode();
    void ClearMap();

    // The same on any scene, playing or not (the designer tool works on scene
    // files that are loaded but never played). False when the scene has no
    // level generator.
    static bool GenerateLevelIn(tvx::Scene& scene);
    static bool ClearMapIn(tvx::Scene& scene);

    BOOST_DESCRIBE_CLASS(GenerateLevel, (tvx::Component), (GenerateLevelInEditMode, ClearMap), (), ())

  private:
    static LevelGeneration* findGenerator(tvx::Scene& scene);
};

} // namespace Tolvex
