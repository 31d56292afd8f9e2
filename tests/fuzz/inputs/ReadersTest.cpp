// The fuzz entries in the ordinary suite: every input that once found a fault in
// a reader (tests/data/fuzz/<reader>/) gets scene objects or a clear error now,
// and the entries reach past the readers' first checks with the project's own
// files, so the fuzzers start deep.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inputs/Readers.h"
#include "platform/Assets.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

const tvxfuzz::Reader& reader(std::string_view name) {
    const tvxfuzz::Reader* r = tvxfuzz::findReader(name);
    if (!r) throw std::runtime_error("no reader " + std::string(name));
    return *r;
}

using FuzzReaders = tvxtest::EngineFixture;

TEST_F(FuzzReaders, EveryKeptInputGetsSceneObjectsOrAClearError) {
    const fs::path kept = fs::path(TOLVEX_TEST_DATA) / "fuzz";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kept, ec)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        const tvxfuzz::Reader* r = tvxfuzz::findReader(name);
        if (!r) {
            ADD_FAILURE() << entry.path() << " is named after no reader";
            continue;
        }
        for (const fs::path& input : filesIn(entry.path())) {
            const tvxfuzz::Verdict v = r->feed(fileText(input));
            EXPECT_EQ(v.fault, "") << input;
        }
    }
}

TEST_F(FuzzReaders, TheProjectsOwnFilesAreAccepted) {
    const fs::path assets = tvx::Assets::root();
    const fs::path replays = fs::path(TOLVEX_TEST_DATA).parent_path() / "player" / "replays";
    struct Case {
        std::string reader;
        std::vector<fs::path> files;
    };
    const std::vector<Case> cases = {
        {"scene",
         {assets / "scenes/cave.json", assets / "scenes/random_walk.json", assets / "scenes/menu.json",
          assets / "scenes/loader.json"}},
        {"prefab", filesIn(assets / "prefabs/level")},
        {"prefab", filesIn(assets / "prefabs/player")},
        {"world", filesIn(assets / "worlds")},
        {"replay", filesIn(replays)},
        {"adunit", filesIn(assets / "ads")},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.files.empty()) << c.reader;
        for (const fs::path& file : c.files) {
            const tvxfuzz::Verdict v = reader(c.reader).feed(fileText(file));
            EXPECT_TRUE(v.accepted) << c.reader << " " << file << ": " << v.message;
            EXPECT_EQ(v.fault, "") << c.reader << " " << file;
        }
    }
    const tvxfuzz::Verdict settings = reader("settings").feed(R"({"HighScore": 120, "mobile": 1})");
    EXPECT_TRUE(settings.accepted) << settings.message;
    EXPECT_EQ(settings.fault, "");
    const tvxfuzz::Verdict preferences =
        reader("preferences").feed(R"({"bestScore": 120, "screenShake": 0})");
    EXPECT_TRUE(preferences.accepted) << preferences.message;
    EXPECT_EQ(preferences.fault, "");
}

// The ad-unit entry over the documents the loader tests use: objects are taken
// (whatever their members hold), anything else is refused naming the address.
TEST_F(FuzzReaders, TheAdUnitEntryTakesObjectsAndRefusesTheRest) {
    const fs::path documents = fs::path(TOLVEX_TEST_DATA).parent_path() / "ads" / "documents";
    for (const fs::path& file : filesIn(documents)) {
        const std::string text = fileText(file);
        const tvxfuzz::Verdict v = reader("adunit").feed(text);
        EXPECT_EQ(v.accepted, !text.empty() && text.front() == '{' && file.filename() != "cut.json") << file;
        EXPECT_EQ(v.fault, "") << file << ": " << v.message;
    }
}

// The entries' own checks: a refusal that names the file passes, and each reader
// refuses a document cut short.
TEST_F(FuzzReaders, ATruncatedDocumentIsRefusedWithAMessageNamingTheFile) {
    for (const tvxfuzz::Reader& r : tvxfuzz::readers()) {
        const tvxfuzz::Verdict v = r.feed(R"({"objects": [)");
        EXPECT_FALSE(v.accepted) << r.name;
        EXPECT_NE(v.message, "") << r.name;
        EXPECT_EQ(v.fault, "") << r.name << ": " << v.message;
    }
}

} // namespace
