// Log lines reach the capture that tests and the dump read, and the --log file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Log.h"

using namespace tvx;

namespace {

// Drives the shared log and checks its two outputs, the captured lines and an optional copy in a
// file. The capture outlives a single test, so each test turns echo off and clears it before
// counting or indexing lines. A file is attached with setFile(path) and detached with setFile("")
// before its text is read back.
TEST(Log, LinesAreCapturedInOrderAndCopiedToTheFile) {
    log::setEcho(false);
    log::clear();
    const auto path =
        std::filesystem::temp_directory_path() / ("tolvex-log-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(log::setFile(path.string()));
    log::info("No Player");
    log::error("download failed");
    // Once the file is detached, the third message reaches the capture alone: three lines there,
    // two in the file.
    ASSERT_TRUE(log::setFile(""));
    log::info("after the file");

    ASSERT_EQ(log::lines().size(), 3u);
    EXPECT_EQ(log::lines()[0].level, log::Level::Info);
    EXPECT_EQ(log::lines()[1].level, log::Level::Error);
    EXPECT_EQ(log::lines()[1].text, "download failed");
    EXPECT_TRUE(log::contains("No Player"));
    EXPECT_FALSE(log::contains("No")) << "lines match whole";
    std::stringstream file;
    file << std::ifstream(path).rdbuf();
    // The file marks an error with a prefix, while the captured text stays bare and keeps the
    // level in its own field.
    EXPECT_EQ(file.str(), "No Player\nerror: download failed\n");

    // path is a regular file by now, so no folder can exist beneath it and opening must fail.
    EXPECT_FALSE(log::setFile((path / "no" / "such.txt").string())) << "a file that cannot be made says so";
    log::clear();
    EXPECT_TRUE(log::lines().empty());
    std::filesystem::remove(path);
}

TEST(Log, ALongRunKeepsItsNewestLinesInBoundedMemory) {
    log::setEcho(false);
    log::clear();
    const size_t total = 3 * log::kKeptLines + 7;
    for (size_t i = 0; i < total; ++i)
        log::info("line " + std::to_string(i));
    const std::vector<log::Line>& lines = log::lines();
    ASSERT_LE(lines.size(), log::kKeptLines);
    ASSERT_GE(lines.size(), log::kKeptLines - log::kDroppedLines);
    EXPECT_LE(lines.capacity(), log::kKeptLines) << "the capture reuses its room";
    // The newest lines, in order and without a gap.
    const size_t first = total - lines.size();
    // With n lines left, the first must be number total - n and the last total - 1.
    for (size_t k = 0; k < lines.size(); ++k)
        ASSERT_EQ(lines[k].text, "line " + std::to_string(first + k));
    log::clear();
}

// A line quoting bytes from outside (a parse error does) leaves as UTF-8: in
// the capture the dump reads and in the --log file alike.
TEST(Log, BytesThatAreNotUtf8LeaveAsReplacementCharacters) {
    log::setEcho(false);
    log::clear();
    const auto path =
        std::filesystem::temp_directory_path() / ("tolvex-log-utf8-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(log::setFile(path.string()));
    // E9 would open a three-byte sequence, but a quote follows, so that one byte becomes U+FFFD
    // (EF BF BD) and the quote survives.
    log::error("settings.json: last read: '\"na\xE9'");
    // C3 A9 is a complete two-byte character and passes unchanged; 80 is a continuation byte with
    // nothing before it and is replaced.
    log::info("caf\xC3\xA9 \x80");
    ASSERT_TRUE(log::setFile(""));
    ASSERT_EQ(log::lines().size(), 2u);
    EXPECT_EQ(log::lines()[0].text, "settings.json: last read: '\"na\xEF\xBF\xBD'");
    EXPECT_EQ(log::lines()[1].text, "caf\xC3\xA9 \xEF\xBF\xBD");
    std::stringstream file;
    file << std::ifstream(path).rdbuf();
    EXPECT_EQ(file.str(), "error: settings.json: last read: '\"na\xEF\xBF\xBD'\ncaf\xC3\xA9 \xEF\xBF\xBD\n");
    std::filesystem::remove(path);
    log::clear();
}

} // namespace
