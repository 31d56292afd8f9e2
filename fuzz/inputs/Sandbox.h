#pragma once
// Where the entries run: a private copy of the asset folder (an input file sits
// among the real scenes and prefabs, which it may name), a scratch folder for the
// files read from outside it, and per input a fresh engine that knows every game
// component and tile, as `tolvex` has it before it loads a scene.
#include <exception>
#include <string>
#include <string_view>

#include "inputs/Readers.h"

namespace tvxfuzz {

// The folders, made on first use and removed when the process ends.
const std::string& sandboxAssets();
const std::string& sandboxScratch();

// For one input: a fresh engine, empty settings in memory, the asset root on the
// copy and an empty log; the asset root and settings are put back on leaving.
// On leaving it first serialises the state dump, as a --dump run would at its
// end; a dump that cannot be written is kept in dumpFault().
class FreshGame {
  public:
    FreshGame();
    ~FreshGame();
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

  private:
    std::string oldRoot_;
};

// Why the state dump of the last input's game could not be written; "" when it could.
std::string& dumpFault();

// The current scene's first two frames (objects start and the level is built,
// then one frame of play), when its levels fit the build budget (LevelBudget.h).
void playFirstFrames();

// Writes the bytes of an input as the file a reader will open.
void writeInput(const std::string& path, std::string_view bytes);

// "" when `message` is a refusal a user can act on (it says something, and its
// first line names `file`); otherwise what is wrong with it.
std::string refusalFault(const std::string& message, std::string_view file);

// Runs one entry body; an exception out of the reader is a fault, not a crash of
// the test that replays it.
template <class Body> Verdict guarded(Body&& body) {
    try {
        Verdict v = body();
        if (v.fault.empty()) v.fault = dumpFault();
        return v;
    } catch (const std::exception& e) {
        Verdict v;
        v.fault = std::string("an exception got out of the reader: ") + e.what();
        return v;
    } catch (...) {
        Verdict v;
        v.fault = "an exception of unknown type got out of the reader";
        return v;
    }
}

} // namespace tvxfuzz
