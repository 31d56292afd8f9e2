// records.json: a first launch has none, what is written reads back, and a
// corrupt file is kept aside (and the menu can ask whether it was).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/Settings.h"
#include "run/RecordsNotice.h"
#include "run/RunRecords.h"

namespace {

namespace fs = std::filesystem;
using Tolvex::RunRecords;

// Works with real files: a test gets a folder of its own, Settings::open points the game at it,
// and reset() drops whatever RunRecords holds in memory. Calling reset() and then load() again
// stands in for a new launch, so what the second load returns has to come from the disk. The
// corrupt cases build on the same fixture with the file's text as their parameter, and they check
// which files are left as well as the values read.
class RunRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep the folders apart when several test processes
        // run at once.
        dir_ = fs::temp_directory_path() / ("tolvex-records-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // The name of a parameterized test contains a slash, as in
        // IsKeptAsideAndTheRecordsStartAfresh/NotJson, so this may have to make two nested
        // folders.
        fs::create_directories(dir_);
        tvx::Settings::open(dir_.string());
        RunRecords::reset();
    }
    void TearDown() override {
        RunRecords::reset();
        // Settings let go of the folder before it is deleted.
        tvx::Settings::resetInMemory();
        fs::remove_all(dir_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before a following load reads it.
    void writeFile(const std::string& text) const { std::ofstream(dir_ / RunRecords::kFile) << text; }
    fs::path dir_;
};

TEST_F(RunRecordsTest, AFirstLaunchHasNoRecordsAndTheMachineGunAlone) {
    RunRecords& r = RunRecords::load();
    EXPECT_TRUE(RunRecords::firstLaunch());
    EXPECT_FALSE(RunRecords::keptAside());
    EXPECT_EQ(r.bestFloor, 0);
    EXPECT_EQ(r.bestScore, 0);
    EXPECT_TRUE(r.lastLoadout.empty());
    EXPECT_FALSE(fs::exists(dir_ / RunRecords::kFile)) << "reading writes nothing";
    EXPECT_EQ(Tolvex::RecordsNotice::line(), "") << "a first launch is nothing to tell";
}

TEST_F(RunRecordsTest, WhatIsWrittenReadsBack) {
    RunRecords& r = RunRecords::load();
    r.bestFloor = 4;
    r.bestScore = 1234;
    r.lastLoadout = {1, 3};
    ASSERT_TRUE(RunRecords::save());
    RunRecords::reset();
    const RunRecords& back = RunRecords::load();
    EXPECT_FALSE(RunRecords::firstLaunch());
    EXPECT_EQ(back.bestFloor, 4);
    EXPECT_EQ(back.bestScore, 1234);
    EXPECT_EQ(back.lastLoadout, (std::vector<int>{1, 3}));
    // Structured, not a flat table of integers.
    std::ifstream in(dir_ / RunRecords::kFile);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // A line break right after the opening bracket shows that the list is written indented, one
    // level below its member.
    EXPECT_NE(text.find("\"lastLoadout\": [\n"), std::string::npos) << text;
    // Written whole through a temporary file: none is left beside it.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

struct Corrupt {
    const char* name;
    const char* text;
};

class RunRecordsCorrupt : public RunRecordsTest, public ::testing::WithParamInterface<Corrupt> {};

TEST_P(RunRecordsCorrupt, IsKeptAsideAndTheRecordsStartAfresh) {
    writeFile(GetParam().text);
    const RunRecords& r = RunRecords::load();
    EXPECT_TRUE(RunRecords::keptAside());
    EXPECT_EQ(RunRecords::keptAs(), "records.json.corrupt-1");
    // The records are at zero as on a first launch, but this flag is false, which separates a
    // damaged file from one that was never there.
    EXPECT_FALSE(RunRecords::firstLaunch());
    EXPECT_EQ(r.bestScore, 0);
    EXPECT_TRUE(fs::exists(dir_ / "records.json.corrupt-1"));
    EXPECT_FALSE(fs::exists(dir_ / RunRecords::kFile));
    EXPECT_EQ(Tolvex::RecordsNotice::line(), "Run records could not be read and were kept aside as "
                                             "records.json.corrupt-1; they start afresh.");
    // The next save writes a good file and leaves the bad one where it was put.
    ASSERT_TRUE(RunRecords::save());
    RunRecords::reset();
    RunRecords::load();
    EXPECT_FALSE(RunRecords::keptAside());
    EXPECT_TRUE(fs::exists(dir_ / "records.json.corrupt-1"));
}

// The texts fail in different ways: JSON that breaks off, an array in place of an object, a
// negative number, a word where a weapon number belongs, and an empty file, which counts as
// corrupt and not as a first launch.
INSTANTIATE_TEST_SUITE_P(Cases, RunRecordsCorrupt,
                         ::testing::Values(Corrupt{"NotJson", "{\"bestFloor\": 3"},
                                           Corrupt{"NotAnObject", "[1, 2]"},
                                           Corrupt{"NegativeBest", "{\"bestScore\": -5}"},
                                           Corrupt{"LoadoutOfWords", "{\"lastLoadout\": [\"laser\"]}"},
                                           Corrupt{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunRecordsTest, AnotherCorruptFileTakesTheNextName) {
    writeFile("nonsense");
    RunRecords::load();
    RunRecords::save();
    // Replaces the good file that was just saved. The next load finds corrupt text again while
    // corrupt-1 is still in the folder, so the number moves on to 2.
    writeFile("more nonsense");
    RunRecords::reset();
    RunRecords::load();
    EXPECT_EQ(RunRecords::keptAs(), "records.json.corrupt-2");
}

} // namespace
