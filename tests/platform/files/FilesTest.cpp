#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/ImageFile.h"

namespace {

std::string tempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("tolvex_files_") + name)).string();
}

TEST(Files, TextRoundTripsAndAMissingFileSaysSo) {
    const std::string path = tempPath("round.txt");
    std::string why;
    ASSERT_TRUE(tvx::files::writeText(path, "line 1\nline 2\n", why)) << why;
    std::string text;
    ASSERT_TRUE(tvx::files::readText(path, text, why)) << why;
    EXPECT_EQ(text, "line 1\nline 2\n");
    EXPECT_FALSE(tvx::files::exists(path + ".tmp"));
    std::remove(path.c_str());
    EXPECT_FALSE(tvx::files::readText(path, text, why));
    EXPECT_NE(why.find(path), std::string::npos);
}

TEST(ImageFile, WritesAPngAndRefusesABadSize) {
    const std::string path = tempPath("pic.png");
    std::vector<uint32_t> px(6, 0xFF0000FFu);
    std::string why;
    ASSERT_TRUE(tvx::writePng(path, 3, 2, px, why)) << why;
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    std::remove(path.c_str());
    EXPECT_FALSE(tvx::writePng(path, 4, 2, px, why));
    EXPECT_FALSE(tvx::writePng(path, 0, 0, {}, why));
}

} // namespace
