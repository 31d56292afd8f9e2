/*
 * Runs the settings store against real files in a folder made for each test. A test opens the
 * store on that folder, changes keys in memory, then saves, reopens or reads the bytes to see what
 * reached the disk. The store and the log are shared by the whole process, so the fixture resets
 * both around each test. A file that can't be used is moved aside under a numbered name and
 * logged, and the store starts empty. The remaining tests cover failed and interrupted saves,
 * links and the choice of the default folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that can't be opened reads as an empty
// string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream closes on return, so the text is on hand for the next open. The folder must already
// exist, as a stream does not make one.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // GoogleTest builds a new fixture for each test, so the count has to be static. Together
        // with the process id it keeps apart both the tests of one run and runs going on at the
        // same time.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("tolvex-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process ids are reused, so a folder left by an earlier run could carry this name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        tvx::Settings::resetInMemory();
        tvx::log::setEcho(false);
        // Several tests count log lines or index the first, so they must start from an empty log.
        tvx::log::clear();
    }
    void TearDown() override {
        // Forgets the folder too, so the next test does not begin attached to one that is about to
        // be deleted.
        tvx::Settings::resetInMemory();
        tvx::log::clear();
        fs::remove_all(dir_);
    }
    fs::path file() const { return dir_ / "settings.json"; }
    // Lists only the top level, sorted because a directory is read in no fixed order and the tests
    // compare whole lists.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

TEST_F(SettingsFile, KeysRoundTripThroughTheFile) {
    // A folder without a settings file is a normal first start: open succeeds and the store is
    // empty.
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    EXPECT_TRUE(tvx::Settings::all().empty());
    tvx::Settings::set("Score", 1234);
    tvx::Settings::set("mobile", 1);
    tvx::Settings::set("weaponNumber3", 1);
    tvx::Settings::set("coins", -7);
    tvx::Settings::set("coins", 400); // overwrites
    // A slash and a tilde are the two characters a JSON pointer has to escape, and the value is
    // the largest int.
    tvx::Settings::set("odd/key~", 2147483647);
    ASSERT_TRUE(tvx::Settings::save());

    // Empties memory first, so what is read below can only have come from the file.
    tvx::Settings::resetInMemory();
    EXPECT_FALSE(tvx::Settings::has("Score"));
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    EXPECT_EQ(tvx::Settings::folder(), dir_.string());
    EXPECT_EQ(tvx::Settings::get("Score"), 1234);
    EXPECT_EQ(tvx::Settings::get("coins"), 400);
    EXPECT_EQ(tvx::Settings::get("odd/key~"), 2147483647);
    EXPECT_TRUE(tvx::Settings::has("mobile"));
    EXPECT_TRUE(tvx::Settings::has("weaponNumber3"));
    // Six calls to set, but coins was set twice, which leaves five keys.
    EXPECT_EQ(tvx::Settings::all().size(), 5u);
    EXPECT_FALSE(tvx::log::contains("settings.json"));
}

TEST_F(SettingsFile, GetFallsBackAndRemoveAndClearForget) {
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    EXPECT_EQ(tvx::Settings::get("Score"), 0);
    EXPECT_EQ(tvx::Settings::get("Score", 17), 17);
    tvx::Settings::set("a", 1);
    tvx::Settings::set("b", 0); // present even though zero
    EXPECT_TRUE(tvx::Settings::has("b"));
    tvx::Settings::remove("a");
    // Removing a key that is not there does nothing.
    tvx::Settings::remove("never-there");
    EXPECT_FALSE(tvx::Settings::has("a"));
    EXPECT_TRUE(tvx::Settings::has("b"));
    ASSERT_TRUE(tvx::Settings::save());
    tvx::Settings::clear();
    EXPECT_TRUE(tvx::Settings::all().empty());
    // The file still holds "b" from the save above, so clearing must be saved as well to empty it
    // on disk.
    ASSERT_TRUE(tvx::Settings::save());
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    EXPECT_TRUE(tvx::Settings::all().empty());
}

TEST_F(SettingsFile, UnsavedChangesStayOutOfTheFile) {
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    tvx::Settings::set("coins", 5);
    ASSERT_TRUE(tvx::Settings::save());
    tvx::Settings::set("coins", 6);
    // Reopening replaces what is in memory, so the unsaved 6 gives way to the saved 5.
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    EXPECT_EQ(tvx::Settings::get("coins"), 5);
}

TEST_F(SettingsFile, SaveLeavesOnlyTheFinishedFile) {
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    for (int i = 0; i < 3; ++i) {
        tvx::Settings::set("Score", i);
        ASSERT_TRUE(tvx::Settings::save());
    }
    // Each save goes through a temporary file, and three in a row must leave none behind.
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});
    EXPECT_NE(readFile(file()).find("\"Score\": 2"), std::string::npos);
}

TEST_F(SettingsFile, SaveCreatesAMissingFolder) {
    const fs::path nested = dir_ / "deeper" / "still";
    // Opening succeeds though neither level of the folder exists; the save makes both.
    ASSERT_TRUE(tvx::Settings::open(nested.string()));
    tvx::Settings::set("coins", 3);
    ASSERT_TRUE(tvx::Settings::save());
    EXPECT_TRUE(fs::exists(nested / "settings.json"));
}

TEST_F(SettingsFile, AFailedSaveSaysSoAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    tvx::Settings::set("coins", 3);
    // The folder is put in the way after open, so open has nothing to move aside and the save is
    // the first to meet it.
    fs::create_directory(file());
    EXPECT_FALSE(tvx::Settings::save());
    EXPECT_TRUE(tvx::log::contains(
        file().string() +
        ": is a folder, not a file; the settings are not saved, the previous file is unchanged"));
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(SettingsFile, WithoutAFolderTheStoreIsMemoryOnly) {
    tvx::Settings::set("coins", 3);
    // SetUp left the store without a folder, so there is nowhere to write, and that counts as
    // success rather than an error.
    EXPECT_TRUE(tvx::Settings::save());
    EXPECT_EQ(tvx::Settings::get("coins"), 3);
    EXPECT_TRUE(entries().empty());
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct CorruptCase {
    const char* name;
    std::string text;
    const char* place; // expected in the log line
};
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

// SettingsFile is already a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CorruptSettings : public SettingsFile, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettings, IsReportedKeptAsideAndTreatedAsEmpty) {
    const auto c = GetParam();
    writeFile(file(), c.text);
    EXPECT_FALSE(tvx::Settings::open(dir_.string()));
    EXPECT_TRUE(tvx::Settings::all().empty());

    // An assertion rather than an expectation, since the next line indexes the first entry.
    // Exactly one line also means that the problem is not reported twice.
    ASSERT_EQ(tvx::log::lines().size(), 1u);
    const auto& line = tvx::log::lines()[0];
    EXPECT_EQ(line.level, tvx::log::Level::Error);
    EXPECT_NE(line.text.find(file().string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.place), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("settings.json.corrupt-1"), std::string::npos) << line.text;

    // The bad bytes are kept exactly, and new settings save beside them.
    EXPECT_EQ(readFile(dir_ / "settings.json.corrupt-1"), c.text);
    tvx::Settings::set("coins", 1);
    // The corrupt file was moved away, so this save writes a fresh file under the usual name and
    // leaves the kept one alone.
    ASSERT_TRUE(tvx::Settings::save());
    EXPECT_EQ(entries(), (std::vector<std::string>{"settings.json", "settings.json.corrupt-1"}));
}

// The places are exact where they can be. "/a~1b" is the key "a/b" with its slash escaped as in a
// JSON pointer. 3000000000 is a whole number but exceeds an int. Column 513 is the first bracket
// beyond 512 levels. The oversized text is 11 characters, 1048576 spaces and a closing brace,
// which makes 1048588 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, CorruptSettings,
    ::testing::Values(
        CorruptCase{"BadJson", "{\n  \"Score\": 3,\n  \"coins\": oops\n}\n", "line 3, column"},
        CorruptCase{"Truncated", "{\"Score\": 3,", "line 1, column"},
        CorruptCase{"EmptyFile", "", "line 1, column 1"},
        CorruptCase{"NotAnObject", "[1, 2, 3]", "top level: expected an object of integers, got an array"},
        CorruptCase{"StringValue", "{\"Score\": 3, \"coins\": \"300\"}", "/coins: expected an integer"},
        CorruptCase{"FractionValue", "{\"Score\": 2.5}", "/Score: expected an integer"},
        CorruptCase{"TooBig", "{\"coins\": 3000000000}", "/coins: expected an integer"},
        CorruptCase{"NestedValue", "{\"a/b\": {\"x\": 1}}", "/a~1b: expected an integer, got an object"},
        // Too large for a double: the JSON library's out-of-range error, not a syntax error.
        CorruptCase{"NumberOverflow", "{\"Score\": 3,\n \"coins\":1e999}",
                    "line 2, column 10: number overflow parsing '1e999'"},
        CorruptCase{"NestedTooDeep", std::string(1000, '['), "line 1, column 513: arrays and objects nest"},
        // Not read whole: a stored-settings file is a few hundred bytes.
        CorruptCase{"Oversized", "{\"Score\": 3" + std::string(1024 * 1024, ' ') + "}",
                    ": is 1048588 bytes, more than a settings file holds (at most 1 MiB); kept aside as "
                    "settings.json.corrupt-1, starting with empty settings"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, AFolderInThePlaceOfTheFileIsKeptAsideToo) {
    // Here the folder is in place before open, which moves it aside just as it would a bad file;
    // that frees the name, so the save below works.
    fs::create_directories(file());
    EXPECT_FALSE(tvx::Settings::open(dir_.string()));
    ASSERT_EQ(tvx::log::lines().size(), 1u);
    EXPECT_EQ(tvx::log::lines()[0].text,
              file().string() +
                  ": is not a file; kept aside as settings.json.corrupt-1, starting with empty settings");
    tvx::Settings::set("coins", 1);
    EXPECT_TRUE(tvx::Settings::save());
    EXPECT_EQ(readFile(file()), "{\n  \"coins\": 1\n}\n");
}

TEST_F(SettingsFile, EachCorruptFileGetsItsOwnName) {
    // Number 1 is taken, so the new file must go to 2, and the older copy must not be overwritten.
    writeFile(dir_ / "settings.json.corrupt-1", "older");
    writeFile(file(), "nonsense");
    EXPECT_FALSE(tvx::Settings::open(dir_.string()));
    EXPECT_EQ(readFile(dir_ / "settings.json.corrupt-1"), "older");
    EXPECT_EQ(readFile(dir_ / "settings.json.corrupt-2"), "nonsense");
    EXPECT_FALSE(fs::exists(file()));
}

// A symbolic link in the place of the file (settings kept elsewhere) is written
// through: the file it leads to is saved, the link stays a link.
TEST_F(SettingsFile, ALinkedFileIsSavedThroughTheLink) {
    fs::create_directories(dir_ / "elsewhere");
    writeFile(dir_ / "elsewhere" / "real.json", "{\"coins\": 2}\n");
    // A relative link is resolved from the folder that holds it, not from the working folder, so
    // this leads to real.json under dir_.
    fs::create_symlink("elsewhere/real.json", file());
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    EXPECT_EQ(tvx::Settings::get("coins"), 2);
    tvx::Settings::set("coins", 7);
    ASSERT_TRUE(tvx::Settings::save());
    // Renaming a finished file onto the link itself would replace the link with a plain file and
    // leave real.json at 2.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readFile(dir_ / "elsewhere" / "real.json"), "{\n  \"coins\": 7\n}\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"elsewhere", "settings.json"}));
}

// A save killed between its write and its rename leaves settings.json.tmp-<pid>;
// the next open sweeps it when that process is gone, and leaves a live
// process's and other files alone.
TEST_F(SettingsFile, OpeningSweepsTheTemporaryFilesOfSavesThatDied) {
    // A child that has ended gives an id known to belong to no running process. It leaves by _exit
    // so that it runs none of the parent's exit handlers and flushes none of its copied buffers.
    // The parent must wait for it, because until then the ended child still holds its id.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    writeFile(file(), "{\"coins\": 4}\n");
    // Cut off as a killed save might leave it; its 9 must not turn up as the value of coins.
    writeFile(dir_ / ("settings.json.tmp-" + std::to_string(dead)), "{\"coins\": 9");
    writeFile(dir_ / "settings.json.tmp-1", "{\"coins\": 8"); // process 1 runs as long as the system does
    // The sweep goes by the settings file's own name, so another file's temporary stays.
    writeFile(dir_ / "notes.json.tmp-99999999", "not ours");
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    EXPECT_EQ(tvx::Settings::get("coins"), 4) << "the old file survived the killed save";
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"notes.json.tmp-99999999", "settings.json", "settings.json.tmp-1"}));
}

// The folder comes from SDL_GetPrefPath and is the one desktop players have
// always had. HOME and XDG_DATA_HOME point into the test's folder, since SDL
// makes the folder it names.
TEST_F(SettingsFile, DefaultFolderFollowsXdgThenHome) {
    // The optional tells a variable that was unset from one set to an empty string, since each is
    // restored differently.
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        // Copies the text, because the pointer from getenv may stop being valid once the variable
        // is changed.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    const std::string xdg = (dir_ / "data").string(), home = (dir_ / "home").string();
    const std::string fromHome = home + "/.local/share/tolvex";
    struct Case {
        std::optional<std::string> xdg;
        std::string folder;
    };
    // The second case checks that a trailing slash is not doubled.
    const Case cases[] = {
        {xdg, xdg + "/tolvex"},
        {xdg + "/", xdg + "/tolvex"},
        {std::nullopt, fromHome},
        // The XDG rules ignore an empty or relative XDG_DATA_HOME; so does the game.
        {std::string(), fromHome},
        {std::string("relative/data"), fromHome},
    };
    ::setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // An expectation, not an assertion: an assertion would leave the test at once and skip the
        // restoring of the environment below.
        EXPECT_EQ(tvx::Settings::defaultFolder(), c.folder);
    }
    EXPECT_FALSE(fs::exists("relative")) << "nothing is made in the working folder";
    // The environment belongs to the whole process, so the tests that run later would otherwise
    // see a home inside a deleted folder.
    for (const Saved& s : saved) {
        if (s.value)
            ::setenv(s.name.c_str(), s.value->c_str(), 1);
        else
            ::unsetenv(s.name.c_str());
    }
}

} // namespace
