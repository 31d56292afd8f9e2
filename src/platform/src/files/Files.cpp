#include "platform/Files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvx::files {

namespace {

std::string reason() {
    return std::strerror(errno);
}

// What a path that is not a plain file is, for messages.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

std::string notAFile(const std::string& path, mode_t mode) {
    return path + ": is " + kindOf(mode) + ", not a file";
}

std::string sizeText(size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string tooLarge(const std::string& path, unsigned long long size, size_t maxBytes,
                     std::string_view what) {
    return path + ": is " + std::to_string(size) + " bytes, more than " + std::string(what) +
           " holds (at most " + sizeText(maxBytes) + ")";
}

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

struct Read {
    size_t got = 0;
    bool failed = false;
};

// The whole stream into `out`, at most one byte past the cap (the caller
// refuses that), should the file be longer than its size said or say none.
// SDL_RWread gives 0 both at the end and on an error; `afterNone` tells them
// apart for the stream at hand.
enum class After { end, retry, failed };
template <class AfterNone>
Read readStream(SDL_RWops* rw, size_t sizeHint, size_t maxBytes, std::string& out, AfterNone afterNone) {
    Read r;
    out.resize(std::min(sizeHint, maxBytes) + 1);
    while (r.got <= maxBytes) {
        if (r.got == out.size()) out.resize(std::min(out.size() * 2, maxBytes + 1));
        const size_t n = SDL_RWread(rw, out.data() + r.got, 1, out.size() - r.got);
        if (n == 0) {
            const After next = afterNone();
            if (next == After::retry) continue;
            r.failed = next == After::failed;
            break;
        }
        r.got += n;
    }
    if (!r.failed) out.resize(std::min(r.got, out.size()));
    return r;
}

constexpr std::string_view kTempMark = ".tmp-";

std::string tempName(const std::string& path, long pid) {
    return path + std::string(kTempMark) + std::to_string(pid);
}

// Where a write to `path` lands: `path` itself, or, when it is a symbolic link,
// the file at the end of its chain (which need not exist yet). False, with the
// reason, for a chain that does not end.
bool finalTarget(const std::string& path, std::string& target, std::string& why) {
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = p.string();
            return true;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) {
            why = path + ": the link cannot be read (" + ec.message() + ")";
            return false;
        }
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    why = path + ": its symbolic links lead round in a loop";
    return false;
}

// What a read through a stream comes to: the text, or why not.
bool finishRead(const std::string& path, const Read& r, const std::string& failure, size_t maxBytes,
                std::string_view what, std::string& out, std::string& text, std::string& why) {
    if (r.failed) {
        why = path + ": read failed (" + failure + ")";
        return false;
    }
    if (r.got > maxBytes) {
        why = tooLarge(path, r.got, maxBytes, what);
        return false;
    }
    text = std::move(out);
    return true;
}

} // namespace

bool readText(const std::string& path, std::string& text, std::string& why, size_t maxBytes,
              std::string_view what) {
    // The kind is checked before opening: opening a FIFO for reading waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = path + ": cannot be read (" + reason() + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = notAFile(path, st.st_mode);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = tooLarge(path, static_cast<unsigned long long>(st.st_size), maxBytes, what);
        return false;
    }
    // Non-blocking, should something else have been put at the path since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = path + ": cannot be read (" + reason() + ")";
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = notAFile(path, st.st_mode);
        ::close(fd);
        return false;
    }
    // Read through SDL's stream, as a packaged asset is (readPackaged below):
    // one read loop and one cap for both.
    FILE* fp = ::fdopen(fd, "rb");
    SDL_RWops* rw = fp ? SDL_RWFromFP(fp, SDL_TRUE) : nullptr;
    if (!rw) {
        why = path + ": cannot be read (" + (fp ? std::string(SDL_GetError()) : reason()) + ")";
        if (fp)
            std::fclose(fp);
        else
            ::close(fd);
        return false;
    }
    std::string out, failure;
    const Read r = readStream(rw, size_t(st.st_size), maxBytes, out, [fp, &failure] {
        if (!std::ferror(fp)) return After::end;
        // Interrupted by a signal: stdio keeps the error; clear it and go on.
        if (errno == EINTR) {
            std::clearerr(fp);
            return After::retry;
        }
        failure = reason();
        return After::failed;
    });
    SDL_RWclose(rw);
    return finishRead(path, r, failure, maxBytes, what, out, text, why);
}

bool readPackaged(const std::string& path, std::string& text, std::string& why, size_t maxBytes,
                  std::string_view what) {
    // No stat here: on Android the path is inside the APK, which only SDL's
    // stream (the AAssetManager underneath) opens. Its length is known up front.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        why = path + ": cannot be read (" + SDL_GetError() + ")";
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && static_cast<unsigned long long>(size) > maxBytes) {
        why = tooLarge(path, static_cast<unsigned long long>(size), maxBytes, what);
        SDL_RWclose(rw);
        return false;
    }
    SDL_ClearError();
    std::string out;
    std::string failure;
    const Read r = readStream(rw, size > 0 ? size_t(size) : 0, maxBytes, out, [&failure] {
        // The asset manager's error, as SDL reports it.
        failure = SDL_GetError();
        return failure.empty() ? After::end : After::failed;
    });
    SDL_RWclose(rw);
    return finishRead(path, r, failure, maxBytes, what, out, text, why);
}

void sweepStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + std::string(kTempMark);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9)
            continue;
        long pid = 0;
        bool digits = true;
        for (size_t i = prefix.size(); i < name.size(); ++i) {
            digits = digits && name[i] >= '0' && name[i] <= '9';
            pid = pid * 10 + (name[i] - '0');
        }
        if (!digits || pid <= 0 || pid == long(::getpid())) continue;
        // A process still running may be writing it.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
    }
}

bool write(const std::string& path, std::string_view bytes, std::string& why) {
    // A symbolic link is written through: its target gets the bytes, the link stays.
    std::string target;
    if (!finalTarget(path, target, why)) return false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A device, a FIFO or a socket would be replaced by a plain file.
        why = notAFile(path, st.st_mode);
        if (!S_ISDIR(st.st_mode)) why += "; not written";
        return false;
    }
    sweepStaleTemporaries(target);
    const std::string temp = tempName(target, long(::getpid()));
    // No following a link someone left at the temporary name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        why = path + ": cannot be written (" + reason() + ")";
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) why = path + ": write failed (" + reason() + ")";
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = path + ": write failed (" + reason() + ")";
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        why = path + ": cannot be replaced (" + reason() + ")";
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too.
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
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

bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::string absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return path;
    return p.lexically_normal().string();
}

bool keepAside(const std::string& path, std::string& keptAs) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path target = path;
        target += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(target, ec) || ec) continue;
        std::filesystem::rename(path, target, ec);
        if (ec) return false;
        keptAs = target.filename().string();
        return true;
    }
    return false;
}

} // namespace tvx::files
