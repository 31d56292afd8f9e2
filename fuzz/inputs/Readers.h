#pragma once
// The readers of outside data, each fed the bytes of one file along the path the
// game reads that file by. The fuzz targets (fuzz/FuzzTarget.cpp) and the test
// that replays the inputs kept from earlier faults (tests/fuzz/) call these.
//
// Adding a reader (the ad-unit document, say): an entry in inputs/<Name>Input.cpp,
// a row in readers() (Readers.cpp), its name in fuzz/CMakeLists.txt, its seed
// files in scripts/fuzz.sh, and tests/data/fuzz/<name>/ for the inputs that found
// faults.
#include <string>
#include <string_view>
#include <vector>

namespace tvxfuzz {

// What became of one input.
struct Verdict {
    bool accepted = false;
    // The reader's own message when it refused the input.
    std::string message;
    // Set when the reader broke its promise of scene objects or a clear error:
    // an exception got out, it refused without a message naming the file, what it
    // accepted does not behave as accepted data should.
    std::string fault;
};

using Feed = Verdict (*)(std::string_view bytes);

struct Reader {
    std::string_view name; // the fuzz target is fuzz_<name>; kept inputs live in tests/data/fuzz/<name>/
    Feed feed;
};

const std::vector<Reader>& readers();
const Reader* findReader(std::string_view name);

// A scene file, loaded by its build number and played for two frames.
Verdict feedScene(std::string_view bytes);
// A prefab file, read as a template, placed once in a scene and played for two frames.
Verdict feedPrefab(std::string_view bytes);
// A world file of the designer tool, read and (when small enough) built.
Verdict feedWorld(std::string_view bytes);
// A replay script, as --input reads it.
Verdict feedReplay(std::string_view bytes);
// The stored settings file, opened at start-up; what it held is saved and read back.
Verdict feedSettings(std::string_view bytes);
// The ad-unit document, fetched by the shipped loader scene from a file address.
Verdict feedAdUnits(std::string_view bytes);
// The preferences file beside it, likewise.
Verdict feedPreferences(std::string_view bytes);

} // namespace tvxfuzz
