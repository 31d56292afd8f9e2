// Log lines reach the capture that tests and the dump read, and the --log file.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Log.h"

using namespace tvx;

namespace {

TEST(Log, LinesAreCapturedInOrderAndCopiedToTheFile) {
    log::setEcho(false);
    log::clear();
    const auto path =
        std::filesystem::temp_directory_path() / ("tolvex-log-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(log::setFile(path.string()));
    log::info("No Player");
    log::error("download failed");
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
    EXPECT_EQ(file.str(), "No Player\nerror: download failed\n");

    EXPECT_FALSE(log::setFile((path / "no" / "such.txt").string())) << "a file that cannot be made says so";
    log::clear();
    EXPECT_TRUE(log::lines().empty());
    std::filesystem::remove(path);
}

} // namespace
