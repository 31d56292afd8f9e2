/*
 * Reads whole files into strings and replaces whole files in one step. write() fills a temporary
 * file beside the target, syncs and closes it, and only then renames it over the path, so a
 * failure before the rename leaves the old contents in place. readText() and write() report
 * failure by returning false with a message in `why` that begins with the path; nothing is logged
 * here.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace tvx::files {

bool readText(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
    // Opening a folder for reading can succeed on some systems and fail only later, so it is ruled
    // out first. If this check itself fails, the open below supplies the reason.
    if (std::filesystem::is_directory(path, ec)) {
        why = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only the input stream is tested: copying an empty file sets the fail bit on `buffer`, yet it
    // is a good read of "".
    if (in.bad()) {
        why = path + ": read failed";
        return false;
    }
    text = buffer.str();
    return true;
}

namespace {

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at byte
        // 4 and asks for 6.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

std::string reason() {
    return std::strerror(errno);
}

} // namespace

bool write(const std::string& path, std::string_view bytes, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = path + ": is a folder, not a file";
        return false;
    }
    // In the same folder, so the rename stays within one file system; the process id keeps two
    // processes off each other's temporary file.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    // No following a link someone left at the temporary name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        why = path + ": cannot be written (" + reason() + ")";
        return false;
    }
    bool ok = writeAll(fd, bytes);
    // Synced before the rename, or a crash could leave the new name on contents that never reached
    // the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Built before close(), which may change errno.
    if (!ok) why = path + ": write failed (" + reason() + ")";
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = path + ": write failed (" + reason() + ")";
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = path + ": cannot be replaced (" + reason() + ")";
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, meaning the current folder. Failure here is not
    // reported, since the new file is already in place.
    const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return path;
    return p.lexically_normal().string();
}

} // namespace tvx::files
