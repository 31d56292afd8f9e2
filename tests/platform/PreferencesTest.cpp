/*
 * Runs the preferences and settings stores side by side in one temporary folder and checks that
 * erasing or corrupting one file does not disturb the other. It also covers settings that hold for
 * the run only and must stay out of the file. Both stores are reached through static functions, so
 * their contents would outlive a test; the fixture resets them before and after each one. Within a
 * test, a reset followed by a reopen proves that a value came from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that tests can compare exact bytes. A file that cannot be opened gives an
// empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The preferences file beside settings.json, and the run-only settings a
// command line sets.
class PreferencesFile : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps tests of one process
        // apart. The folder is removed first in case an earlier process with the same id left one
        // behind.
        dir_ = fs::temp_directory_path() /
               ("tolvex-preferences-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        tvx::Settings::resetInMemory();
        tvx::Preferences::resetInMemory();
        tvx::log::setEcho(false);
        tvx::log::clear();
    }
    void TearDown() override {
        tvx::Settings::resetInMemory();
        tvx::Preferences::resetInMemory();
        tvx::log::clear();
        fs::remove_all(dir_);
    }
    void openBoth() {
        ASSERT_TRUE(tvx::Settings::open(dir_.string()));
        ASSERT_TRUE(tvx::Preferences::open(dir_.string()));
    }
    fs::path dir_;
};

TEST_F(PreferencesFile, ErasingAndSavingTheSettingsLeavesThePreferencesFileAlone) {
    openBoth();
    tvx::Preferences::set("bestScore", 420);
    ASSERT_TRUE(tvx::Preferences::save());
    tvx::Settings::set("Score", 90);
    // The score was never saved, so the later save must write an empty object and leave nothing of
    // it.
    tvx::Settings::clear();
    ASSERT_TRUE(tvx::Settings::save());

    tvx::Settings::resetInMemory();
    tvx::Preferences::resetInMemory();
    openBoth();
    EXPECT_TRUE(tvx::Settings::all().empty());
    EXPECT_EQ(tvx::Preferences::get("bestScore"), 420);
    EXPECT_EQ(readFile(dir_ / "settings.json"), "{}\n");
}

TEST_F(PreferencesFile, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(dir_ / "preferences.json") << R"({"bestScore": "lots"})";
    std::ofstream(dir_ / "settings.json") << R"({"mobile": 1})";
    EXPECT_FALSE(tvx::Preferences::open(dir_.string()));
    EXPECT_TRUE(tvx::Preferences::all().empty());
    EXPECT_TRUE(tvx::log::contains((dir_ / "preferences.json").string() +
                                   ": /bestScore: expected an integer, got a string; kept aside as "
                                   "preferences.json.corrupt-1, starting with empty preferences"));
    EXPECT_EQ(readFile(dir_ / "preferences.json.corrupt-1"), R"({"bestScore": "lots"})");
    // The settings beside it are another file and read as they are.
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    EXPECT_TRUE(tvx::Settings::has("mobile"));
    // The failed open still ties the store to the folder, so this save writes a new file under the
    // name the corrupt one gave up.
    tvx::Preferences::set("bestScore", 5);
    ASSERT_TRUE(tvx::Preferences::save());
    EXPECT_EQ(readFile(dir_ / "preferences.json"), "{\n  \"bestScore\": 5\n}\n");
}

TEST_F(PreferencesFile, ARunOnlySettingReadsAsStoredButIsNeverWritten) {
    openBoth();
    tvx::Settings::set("weaponNumber1", 1);
    tvx::Settings::setForRun("mobile", 1);
    EXPECT_TRUE(tvx::Settings::has("mobile"));
    EXPECT_EQ(tvx::Settings::get("mobile"), 1);
    EXPECT_EQ(tvx::Settings::all().count("mobile"), 1u) << "the dump shows what the game reads";
    ASSERT_TRUE(tvx::Settings::save());
    EXPECT_EQ(readFile(dir_ / "settings.json"), "{\n  \"weaponNumber1\": 1\n}\n");

    // The menu's erase is the file's; the command line holds for the run.
    tvx::Settings::clear();
    EXPECT_TRUE(tvx::Settings::has("mobile"));
    // The player's own choice ends it, and is what gets stored.
    tvx::Settings::remove("mobile");
    EXPECT_FALSE(tvx::Settings::has("mobile"));
    tvx::Settings::setForRun("mobile", 1);
    // The value equals the run-only one, but setting it must still turn it into a stored value;
    // otherwise the file would lack the key.
    tvx::Settings::set("mobile", 1);
    ASSERT_TRUE(tvx::Settings::save());
    EXPECT_EQ(readFile(dir_ / "settings.json"), "{\n  \"mobile\": 1\n}\n");
}

} // namespace
