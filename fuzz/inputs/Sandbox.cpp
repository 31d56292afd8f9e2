/*
 * Gives each input a game whose global state is reset, run against one temporary folder that lives
 * as long as the process. The first use of that folder copies the current asset root and does the
 * registrations; every FreshGame then points the asset root at the copy. Its destructor leaves a
 * failed dump in a static string, which guarded() reads once the body has returned and the game is
 * gone.
 */
#include "inputs/Sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/GameDump.h"
#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "inputs/LevelBudget.h"
#include "platform/Assets.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

namespace tvxfuzz {

namespace {

struct Folders {
    fs::path top;
    std::string assets;
    std::string scratch;

    Folders() {
        std::string pattern = (fs::temp_directory_path() / "tolvex-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call.
        if (!mkdtemp(pattern.data())) std::abort();
        top = pattern;
        assets = (top / "assets").string();
        scratch = (top / "scratch").string();
        fs::copy(tvx::Assets::root(), assets, fs::copy_options::recursive);
        fs::create_directories(scratch);
        // Once per process: registrations outlive Engine::reset().
        Tolvex::registerGameArt();
        tvx::registerPlatformComponents();
        Tolvex::registerGameComponents();
        // The dump holds what the game adds to it, as --dump writes it.
        Tolvex::provideDumpValues();
    }
    ~Folders() {
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would end the process.
        std::error_code ec;
        fs::remove_all(top, ec);
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

} // namespace

const std::string& sandboxAssets() {
    return folders().assets;
}
const std::string& sandboxScratch() {
    return folders().scratch;
}

std::string& dumpFault() {
    static std::string fault;
    return fault;
}

FreshGame::FreshGame() : oldRoot_(tvx::Assets::root()) {
    // Makes the copy and registrations before the log is cleared and while the asset root is still
    // the original.
    folders();
    dumpFault().clear();
    tvx::log::clear();
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
    tvx::Preferences::resetInMemory();
    tvx::Assets::setRoot(sandboxAssets());
}

FreshGame::~FreshGame() {
    // Whatever the input did, the state dump of the game it left must write.
    try {
        (void)tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber()).dump(1);
    } catch (const std::exception& e) {
        // The snapshot is taken before the reset below because it reads the game the input left.
        // Destructors are noexcept, so the error is stored instead of passed on.
        dumpFault() = std::string("the state dump cannot be written: ") + e.what();
    }
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
    tvx::Preferences::resetInMemory();
    tvx::Assets::setRoot(oldRoot_);
}

void playFirstFrames() {
    if (!levelsFitBuildBudget(tvx::Engine::get().scene())) return;
    for (int i = 0; i < 2; ++i)
        tvx::Engine::get().frame(1.0f / 60.0f);
}

void writeInput(const std::string& path, std::string_view bytes) {
    // The parent may not exist yet: feedStoredFile deletes its folder before each input.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) std::abort(); // the sandbox itself failed: no input is to blame
}

std::string refusalFault(const std::string& message, std::string_view file) {
    const size_t start = message.find_first_not_of(" \n");
    // For "\n  a.json: bad\nmore", start is 3 and the next newline is at 14, so first is the 11
    // characters "a.json: bad". Without a later newline the length is huge and substr stops at the
    // end.
    if (start == std::string::npos) return "refused the input without saying why";
    // Later lines may carry the cause (a prefab the file names has its own file).
    const std::string_view first = std::string_view(message).substr(start, message.find('\n', start) - start);
    if (first.find(file) == std::string_view::npos)
        return "refused the input with a message that does not start by naming " + std::string(file) + ": " +
               std::string(first);
    return "";
}

} // namespace tvxfuzz
