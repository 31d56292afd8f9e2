#pragma once
// The edit-time tool: builds the scene's level into the scene before play, so
// that start-up keeps it, and clears it again. Designers reach it through
// `tolvex-edit build-level` / `clear-level`; no game component calls it.
#include <boost/describe.hpp>

#include "platform/Component.h"

namespace Tolvex {

class LevelGeneration;

class GenerateLevel : public tvx::Component {
public:
    void GenerateLevelInEditMode();
    void ClearMap();

    BOOST_DESCRIBE_CLASS(GenerateLevel, (tvx::Component), (GenerateLevelInEditMode, ClearMap), (), ())

private:
    LevelGeneration* findGenerator() const;
};

} // namespace Tolvex
