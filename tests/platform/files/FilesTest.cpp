#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// Makes a Unix socket at `path`; the descriptor stays open until `close`.
int makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What is not a regular file is refused before it is opened: a FIFO without a
// writer would block, a device would never end.
TEST_F(FileWrite, OnlyARegularFileIsReadAndOnlyUpToItsCap) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0666), 0);
    const int sock = makeSocket(dir_ / "sock");
    ASSERT_GE(sock, 0);
    fs::create_directories(dir_ / "folder");
    fs::create_symlink("old.txt", dir_ / "link");
    struct Case {
        std::string path;
        std::string reason; // "" when it reads
    };
    const Case cases[] = {
        {(dir_ / "fifo").string(), "is a FIFO, not a file"},
        {(dir_ / "sock").string(), "is a socket, not a file"},
        {(dir_ / "folder").string(), "is a folder, not a file"},
        {"/dev/zero", "is a character device, not a file"},
        {(dir_ / "missing").string(), "cannot be read (No such file or directory)"},
        {(dir_ / "link").string(), ""},
        {(dir_ / "old.txt").string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text, why;
        EXPECT_EQ(tvx::files::readText(c.path, text, why, 64, "a test file"), c.reason.empty()) << why;
        if (c.reason.empty()) {
            EXPECT_EQ(text, "old contents");
        } else {
            EXPECT_EQ(why, c.path + ": " + c.reason);
        }
    }
    ::close(sock);

    // The cap: exactly its size reads, a byte more is refused by its size.
    std::string text, why;
    EXPECT_TRUE(tvx::files::readText((dir_ / "old.txt").string(), text, why, 12, "a test file")) << why;
    EXPECT_FALSE(tvx::files::readText((dir_ / "old.txt").string(), text, why, 11, "a test file"));
    EXPECT_EQ(why,
              (dir_ / "old.txt").string() + ": is 12 bytes, more than a test file holds (at most 11 bytes)");
    // A file that reports no size (as /proc's do) is still held to the cap as it is read.
    EXPECT_TRUE(tvx::files::readText("/proc/self/stat", text, why, 1 << 20));
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(tvx::files::readText("/proc/self/stat", text, why, 4, "a test file"));
    EXPECT_NE(why.find("more than a test file holds (at most 4 bytes)"), std::string::npos) << why;
}

// A packaged asset is read by a path relative to the package, through SDL's
// stream: here SDL takes it from the working folder, on Android from the APK.
// The cap and the messages are readText's.
TEST_F(FileWrite, APackagedFileIsReadThroughSdlUpToTheSameCap) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    struct Case {
        const char* path;
        size_t cap;
        std::string reason; // "" when it reads
    };
    const Case cases[] = {
        {"old.txt", 12, ""},
        {"old.txt", 11, "is 12 bytes, more than a test file holds (at most 11 bytes)"},
        {"missing.txt", 64, "cannot be read ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at most " + std::to_string(c.cap));
        std::string text = "untouched", why;
        EXPECT_EQ(tvx::files::readPackaged(c.path, text, why, c.cap, "a test file"), c.reason.empty()) << why;
        if (c.reason.empty()) {
            EXPECT_EQ(text, "old contents");
        } else {
            EXPECT_EQ(why.rfind(std::string(c.path) + ": " + c.reason, 0), 0u) << why;
            EXPECT_EQ(text, "untouched") << "a refused file leaves the text as it was";
        }
    }
    fs::current_path(before);
}

// Renaming over a FIFO, a socket or a device would put a plain file in its
// place (run as root, --dump /dev/null would replace the real one): refused.
TEST_F(FileWrite, ADeviceAFifoOrASocketIsNotWrittenOver) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0666), 0);
    const int sock = makeSocket(dir_ / "sock");
    ASSERT_GE(sock, 0);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"fifo", "is a FIFO, not a file; not written"},
        {"sock", "is a socket, not a file; not written"},
    };
    // A copy of /dev/null, where the system lets us make one (root, outside a container that forbids it).
    const bool haveNode = ::mknod((dir_ / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (haveNode) cases.emplace_back("null", "is a character device, not a file; not written");
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const fs::path path = dir_ / name;
        const fs::file_type type = fs::symlink_status(path).type();
        std::string why;
        EXPECT_FALSE(tvx::files::write(path.string(), "new", why));
        EXPECT_EQ(why, path.string() + ": " + reason);
        EXPECT_EQ(fs::symlink_status(path).type(), type) << "left as it was";
    }
    ::close(sock);
    std::vector<std::string> left = {"fifo", "old.txt", "sock"};
    if (haveNode) left.insert(left.begin() + 1, "null");
    EXPECT_EQ(names(), left) << "no temporary file is left";
    if (!haveNode) GTEST_SKIP() << "mknod is not allowed here; the device-node case was not tried";
}

// A symbolic link is written through: the file it leads to gets the bytes (made
// when it is missing) and the link stays. A loop of links is refused.
TEST_F(FileWrite, ALinkIsWrittenThroughAndStaysALink) {
    fs::create_directories(dir_ / "real");
    fs::create_symlink("old.txt", dir_ / "to-old");
    fs::create_symlink("real/new.txt", dir_ / "to-new");
    fs::create_symlink("to-old", dir_ / "to-to-old");
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    std::string why;
    ASSERT_TRUE(tvx::files::write((dir_ / "to-to-old").string(), "through two links", why)) << why;
    EXPECT_EQ(contents(dir_ / "old.txt"), "through two links");
    ASSERT_TRUE(tvx::files::write((dir_ / "to-new").string(), "made at the end of the link", why)) << why;
    EXPECT_EQ(contents(dir_ / "real" / "new.txt"), "made at the end of the link");
    for (const char* link : {"to-old", "to-new", "to-to-old"})
        EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
    EXPECT_FALSE(tvx::files::write((dir_ / "loop-a").string(), "x", why));
    EXPECT_NE(why.find("loop"), std::string::npos) << why;
    fs::remove(dir_ / "loop-a");
    fs::remove(dir_ / "loop-b");
    std::vector<std::string> left; // by name: a listing through the links would name their targets
    for (const auto& e : fs::directory_iterator(dir_))
        left.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(dir_ / "real"))
        left.push_back("real/" + e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"old.txt", "real", "real/new.txt", "to-new", "to-old", "to-to-old"}))
        << "no temporary file is left";
}

// A write killed between its write and its rename leaves "<name>.tmp-<pid>";
// the next write of that file sweeps those of processes that are gone.
TEST_F(FileWrite, AWriteSweepsTheTemporaryFilesOfWritesThatDied) {
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string stale = "old.txt.tmp-" + std::to_string(dead);
    std::ofstream(dir_ / stale) << "half";
    std::ofstream(dir_ / "old.txt.tmp-1") << "a live process's"; // process 1 lives as long as the system
    std::ofstream(dir_ / "other.txt.tmp-99999999") << "another file's";
    std::string why;
    ASSERT_TRUE(tvx::files::write((dir_ / "old.txt").string(), "new", why)) << why;
    EXPECT_EQ(names(), (std::vector<std::string>{"old.txt", "old.txt.tmp-1", "other.txt.tmp-99999999"}));
}

} // namespace
