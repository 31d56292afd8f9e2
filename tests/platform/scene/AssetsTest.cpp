// Asset paths stay inside assets/: nothing a scene file names can reach elsewhere.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Checks how asset paths are judged, read, written and listed, using a temporary asset folder from
// the fixture. The first tests look at the path text alone, the next at where symbolic links on
// disk lead, and the last at an index that stands in for a folder listing. The asset root and
// TOLVEX_ASSETS are shared by the whole process, so a test that needs a particular root sets it
// itself.
class AssetPaths : public SceneFixture {};

struct PathCase {
    const char* path;
    const char* normalized; // null: refused
};

TEST_F(AssetPaths, RelativePathsAreNormalizedAndUnsafeOnesRefused) {
    // Empty and "." segments are dropped, so "./scenes//a.json" becomes "scenes/a.json". A path
    // with no segment left after that, such as "./", is refused like an empty one.
    const PathCase cases[] = {
        {"scenes/a.json", "scenes/a.json"},
        {"./scenes//a.json", "scenes/a.json"},
        {"scenes/./a.json", "scenes/a.json"},
        {"..", nullptr},
        {"../x.json", nullptr},
        {"scenes/../../x.json", nullptr},
        {"scenes/../a.json", nullptr}, // ".." is refused even when it would stay inside
        {"/etc/passwd", nullptr},
        {"C:/x.json", nullptr},
        {"scenes\\a.json", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"./", nullptr},
    };
    for (const auto& c : cases) {
        // Both strings are new for each case, so a reason left by an earlier refusal cannot
        // satisfy the check on why.
        std::string out, why;
        const bool ok = Assets::normalize(c.path, out, why);
        if (c.normalized) {
            EXPECT_TRUE(ok) << c.path << ": " << why;
            EXPECT_EQ(out, c.normalized);
        } else {
            EXPECT_FALSE(ok) << c.path << " gave " << out;
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST_F(AssetPaths, TheReasonNamesThePath) {
    std::string out, why;
    Assets::normalize("../secret.json", out, why);
    EXPECT_EQ(why, "the asset path \"../secret.json\" leaves assets/ (\"..\")");
    Assets::normalize("/etc/passwd", out, why);
    EXPECT_EQ(why, "the asset path \"/etc/passwd\" is absolute; asset paths are relative to assets/");
}

TEST_F(AssetPaths, ASymbolicLinkOutOfTheFolderIsRefused) {
    std::filesystem::create_directories(root_ / "outside");
    std::ofstream(root_ / "outside" / "secret.json") << R"({"name": "Secret"})";
    // The path text used below has no ".." and is relative, so its spelling gives no ground for
    // refusal; only following the link shows that it leaves the folder.
    std::filesystem::create_directory_symlink(root_ / "outside", assetsDir() / "prefabs");
    std::string text, why;
    EXPECT_FALSE(Assets::readText("prefabs/secret.json", text, why));
    EXPECT_EQ(why, "the asset path \"prefabs/secret.json\" leads outside assets/");
    EXPECT_FALSE(SceneFile::prefab("prefabs/secret.json"));
    // new.json does not exist yet, so the check has to cover the folder it would be made in. The
    // next line confirms that nothing was written through the link.
    EXPECT_FALSE(Assets::writeText("prefabs/new.json", "{}", why));
    EXPECT_FALSE(std::filesystem::exists(root_ / "outside" / "new.json"));
}

TEST_F(AssetPaths, ASymbolicLinkThatStaysInsideIsFollowed) {
    write("real/a.json", "{}");
    // What counts is where the link ends, not that a link is used.
    std::filesystem::create_directory_symlink(assetsDir() / "real", assetsDir() / "alias");
    std::string text, why;
    EXPECT_TRUE(Assets::readText("alias/a.json", text, why)) << why;
    EXPECT_EQ(text, "{}");
}

TEST_F(AssetPaths, WritingCreatesFoldersAndLeavesNoTemporaryFile) {
    std::string why;
    ASSERT_TRUE(Assets::writeText("deep/er/file.json", "one", why)) << why;
    // The second write goes to an existing file and must replace its whole content.
    ASSERT_TRUE(Assets::writeText("deep/er/file.json", "two", why)) << why;
    EXPECT_EQ(read("deep/er/file.json"), "two");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(assetsDir() / "deep" / "er")) {
        (void)e;
        ++files;
    }
    // A temporary file left beside the target would raise this count to 2.
    EXPECT_EQ(files, 1);
}

TEST_F(AssetPaths, TheEnvironmentPicksTheFolderWhenNothingOverridesIt) {
    // An empty root clears the override, which would otherwise win over the environment variable.
    Assets::setRoot("");
    const char* old = std::getenv("TOLVEX_ASSETS");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TOLVEX_ASSETS", assetsDir().c_str(), 1);
    EXPECT_EQ(Assets::root(), assetsDir().string());
    // A variable that was unset is removed again rather than left empty; a later test in this
    // process reads it too.
    if (old)
        setenv("TOLVEX_ASSETS", saved.c_str(), 1);
    else
        unsetenv("TOLVEX_ASSETS");
}

// What list() gives on Android, where the assets' folders cannot be listed:
// the index's entries directly in the folder with the ending, in name order.
TEST_F(AssetPaths, AnIndexListsWhatIsDirectlyInTheFolder) {
    // The entries are near misses: one a folder too deep, one with another ending, and "weaponsx",
    // which merely begins with the folder's name. rifle stands before laser to show the sorting,
    // and the last entry has no newline after it but must still be found.
    const std::string index = "README.md\nweapons/rifle.json\nweapons/laser.json\nweapons/old/x.json\n"
                              "weapons/notes.txt\nweaponsx/y.json\nscenes/a.json";
    struct Case {
        const char* folder;
        const char* ending;
        std::vector<std::string> listed;
    };
    // A folder that the index does not mention and one that leaves assets/ both give an empty
    // list.
    const Case cases[] = {
        {"weapons", ".json", {"weapons/laser.json", "weapons/rifle.json"}},
        {"./weapons/", ".json", {"weapons/laser.json", "weapons/rifle.json"}},
        {"weapons", ".txt", {"weapons/notes.txt"}},
        {"scenes", ".json", {"scenes/a.json"}},
        {"weapons/old", ".json", {"weapons/old/x.json"}},
        {"prefabs", ".json", {}},
        {"../weapons", ".json", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(Assets::listIndexed(index, c.folder, c.ending), c.listed);
    }
}

// The build writes the index from the asset folder, so it names every file
// there and lists the weapon records as the folder does; a record added is
// in it at the next build without anyone editing it.
TEST_F(AssetPaths, TheBuildsIndexIsTheAssetFolder) {
    const char* env = std::getenv("TOLVEX_ASSETS");
    if (!env || !*env) GTEST_SKIP() << "TOLVEX_ASSETS names no asset folder";
    namespace fs = std::filesystem;
    const fs::path assets = env;
    std::string index, why;
    ASSERT_TRUE(files::readText(std::string(TOLVEX_BUILT_ASSET_DIR) + "/" + Assets::kIndexFile, index, why))
        << why;
    std::string walked;
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(assets))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), assets).generic_string());
    // Hidden files are never packed into an APK, nor indexed.
    std::erase_if(names, [](const std::string& n) { return n.starts_with('.') || n.find("/.") != n.npos; });
    // Directory iteration has no fixed order, so the names are sorted to compare with the index as
    // one text.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        walked += n + "\n";
    EXPECT_EQ(index, walked);
    Assets::setRoot(assets.string());
    const std::vector<std::string> weapons = Assets::list("weapons", ".json");
    // Without this, two empty lists would compare equal and the next check would prove nothing.
    EXPECT_FALSE(weapons.empty());
    EXPECT_EQ(Assets::listIndexed(index, "weapons", ".json"), weapons);
}

} // namespace
