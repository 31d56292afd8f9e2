/*
 * Writes text and PNG files into a scratch folder and checks both the reported result and what is
 * left on disk. Each test starts from one file with known contents, and compares a full listing of
 * the folder afterwards, so a stray temporary file fails the test whether the write worked or not.
 * Failures are brought about by targets that cannot be written, by a file size limit on the
 * process and by picture sizes that do not fit the pixels. After a failed write the old file must
 * still hold its old bytes.
 */
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/ImageFile.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a lost file
// shows up as a mismatch with the expected text.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of its own per test, holding "old.txt" with known contents.
class FileWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing it first clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("tolvex-files-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before the test body starts.
        std::ofstream(dir_ / "old.txt", std::ios::binary) << "old contents";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every name in the folder and below, so a temporary file anywhere shows up.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(dir_))
            out.push_back(fs::relative(e.path(), dir_).string());
        // Directory iteration has no fixed order, so the names are sorted to compare with a plain
        // list.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
};

TEST_F(FileWrite, TextRoundTripsAndAMissingFileSaysSo) {
    const std::string path = (dir_ / "round.txt").string();
    std::string why;
    ASSERT_TRUE(tvx::files::write(path, "line 1\nline 2\n", why)) << why;
    std::string text;
    ASSERT_TRUE(tvx::files::readText(path, text, why)) << why;
    EXPECT_EQ(text, "line 1\nline 2\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"old.txt", "round.txt"})) << "no temporary file is left";
    fs::remove(path);
    EXPECT_FALSE(tvx::files::readText(path, text, why));
    // The message must name the file that could not be read.
    EXPECT_NE(why.find(path), std::string::npos);
}

TEST_F(FileWrite, ReplacingSwapsInANewFileWhileAReaderKeepsTheOld) {
    const fs::path path = dir_ / "old.txt";
    // A reader that opened the file before the write goes on seeing the old
    // bytes: the new file was renamed in, not written over the old one.
    std::ifstream reader(path, std::ios::binary);
    std::string why;
    ASSERT_TRUE(tvx::files::write(path.string(), std::string(100000, 'n'), why)) << why;
    // Reading starts only after the write, so the old bytes come from the file the stream still
    // holds open. Had the write truncated that same file, the reader would see the new bytes.
    std::ostringstream before;
    before << reader.rdbuf();
    EXPECT_EQ(before.str(), "old contents");
    EXPECT_EQ(contents(path), std::string(100000, 'n'));
    EXPECT_EQ(names(), (std::vector<std::string>{"old.txt"}));
}

TEST_F(FileWrite, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    fs::create_directories(dir_ / "folder");
    // Failures that hold for root too, who passes every permission check.
    struct Case {
        const char* target;
        const char* reason;
    };
    // The target is a folder, its parent is missing, or its parent is a plain file. The last two
    // reasons are the system's own error texts.
    const Case cases[] = {
        {"folder", "is a folder, not a file"},
        {"missing/new.txt", "No such file or directory"},
        {"old.txt/new.txt", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string path = (dir_ / c.target).string();
        std::string why;
        EXPECT_FALSE(tvx::files::write(path, "new", why));
        // Position 0: the message has to begin with the path.
        EXPECT_EQ(why.find(path), 0u) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(contents(dir_ / "old.txt"), "old contents");
        EXPECT_EQ(names(), (std::vector<std::string>{"folder", "old.txt"}));
    }
}

TEST_F(FileWrite, AWriteCutShortPartWayLeavesTheOldFileAndNoTemporaryFile) {
    // A file size limit makes the write itself fail after the temporary file is
    // made, as a full disk would; root is held to it too.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write call returns an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so even an ordinary user can raise it
    // again. The 10000 bytes below cannot fit into 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    // The result is kept, not checked at once, so that the limit and the handler are put back
    // before an expectation can print or leave the test.
    const bool written = tvx::files::write((dir_ / "old.txt").string(), std::string(10000, 'n'), why);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(why.find("write failed"), std::string::npos) << why;
    EXPECT_EQ(contents(dir_ / "old.txt"), "old contents");
    EXPECT_EQ(names(), (std::vector<std::string>{"old.txt"}));
}

TEST_F(FileWrite, APngReadsBackPixelForPixelAndAFailedOneLeavesNothing) {
    const std::string path = (dir_ / "pic.png").string();
    // Six pixels for a 3 by 2 picture. The last has four different bytes, so swapped channels
    // would show, and 0x80FFFFFF differs from the others in its top byte.
    const std::vector<uint32_t> px{0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u,
                                   0x80FFFFFFu, 0xFF000000u, 0xFF123456u};
    std::string why;
    ASSERT_TRUE(tvx::writePng(path, 3, 2, px, why)) << why;
    tvx::Bitmap back;
    ASSERT_TRUE(tvx::loadBitmap(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, px);
    EXPECT_EQ(names(), (std::vector<std::string>{"old.txt", "pic.png"}));

    EXPECT_FALSE(tvx::writePng((dir_ / "missing" / "pic.png").string(), 3, 2, px, why));
    EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
    // 4 by 2 needs 8 pixels and px holds 6, so the size is refused, as is an empty picture. The
    // good file from before stays in the folder.
    EXPECT_FALSE(tvx::writePng(path, 4, 2, px, why));
    EXPECT_FALSE(tvx::writePng(path, 0, 0, {}, why));
    EXPECT_EQ(names(), (std::vector<std::string>{"old.txt", "pic.png"}));
}

} // namespace
