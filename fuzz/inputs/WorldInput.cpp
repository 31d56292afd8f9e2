// A world file the way the designer tool reads it: `tolvex-edit generate --world
// FILE`, which reads the settings and builds the level from them.
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelTool.h"
#include "inputs/LevelBudget.h"
#include "inputs/Readers.h"
#include "inputs/Sandbox.h"
#include "level/WorldFile.h"

namespace tvxfuzz {

Verdict feedWorld(std::string_view bytes) {
    return guarded([&] {
        FreshGame game;
        const std::string file = sandboxScratch() + "/world.json";
        writeInput(file, bytes);
        Verdict v;
        Tolvex::WorldProperties world;
        std::vector<std::string> problems;
        const bool readable = Tolvex::readWorldFile(bytes, file, world, problems);
        if (readable && !fitsBuildBudget(world)) {
            v.accepted = true; // read and checked; too big to build here (see LevelBudget.h)
            return v;
        }
        std::ostringstream out, err;
        const int code = Tolvex::runLevelTool({"generate", "--world", file, "--seed", "1"}, out, err);
        v.accepted = code == 0;
        v.message = err.str();
        if (code == 2) {
            v.fault = refusalFault(v.message, file);
        } else if (code != 0) {
            v.fault = "the tool failed with exit code " + std::to_string(code) + ": " + v.message;
        } else if (!readable) {
            v.fault = "the tool built a level from settings the world reader refused";
        }
        return v;
    });
}

} // namespace tvxfuzz
