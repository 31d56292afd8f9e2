#include "platform/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace tvx {

namespace {

std::string& overrideRoot() {
    static std::string r;
    return r;
}

std::string defaultRoot() {
    if (const char* env = std::getenv("TOLVEX_ASSETS"); env && *env) return env;
#ifdef __ANDROID__
    // The APK's assets: "" is the package itself (see packaged()).
    return "";
#endif
    std::error_code ec;
#ifdef TOLVEX_ASSET_DIR
    if (fs::is_directory(TOLVEX_ASSET_DIR, ec)) return TOLVEX_ASSET_DIR;
#endif
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return (exe.parent_path() / "assets").string();
    return "assets";
}

// On Android the default root is "" and the assets are the APK's, read by
// relative path through SDL and never through the file system. Elsewhere the
// root is never empty.
bool packaged() {
    return Assets::root().empty();
}

// The package's list of its files, which the build writes (cmake/AssetIndex.cmake):
// SDL 2.26 opens an APK's assets by name but cannot list a folder of them.
const std::string& packageIndex() {
    static const std::string index = [] {
        std::string text, why;
        if (!files::readPackaged(Assets::kIndexFile, text, why, files::kMaxDataFileBytes, "an asset index")) {
            // Said once: without it every asset reads as missing.
            log::error(why + "; the package's assets cannot be found");
            text.clear();
        }
        return text;
    }();
    return index;
}

bool indexed(std::string_view normal) {
    const std::string_view index = packageIndex();
    for (size_t start = 0; start < index.size();) {
        size_t end = index.find('\n', start);
        if (end == std::string_view::npos) end = index.size();
        if (index.substr(start, end - start) == normal) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

// Worked out again on each call, so setRoot() takes effect at the next one, and an empty override
// brings the default back. The reference is to one shared string, which a later call may rewrite.
const std::string& Assets::root() {
    static std::string cached;
    cached = overrideRoot().empty() ? defaultRoot() : overrideRoot();
    return cached;
}

void Assets::setRoot(std::string dir) {
    overrideRoot() = std::move(dir);
}

bool Assets::normalize(std::string_view relative, std::string& normalized, std::string& why) {
    if (relative.empty()) {
        why = "an empty asset path";
        return false;
    }
    if (relative.find('\\') != std::string_view::npos) {
        why = "the asset path \"" + std::string(relative) + "\" uses '\\'; asset paths use '/'";
        return false;
    }
    if (relative.find('\0') != std::string_view::npos) {
        why = "the asset path contains a NUL character";
        return false;
    }
    if (relative.front() == '/' || (relative.size() > 1 && relative[1] == ':')) {
        why = "the asset path \"" + std::string(relative) +
              "\" is absolute; asset paths are relative to assets/";
        return false;
    }
    std::string out;
    size_t start = 0;
    // Empty and "." segments drop out: "a//./b.png" becomes "a/b.png". ".." is refused even where
    // the path would stay inside, as in "a/../b.png".
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        if (segment == "..") {
            why = "the asset path \"" + std::string(relative) + "\" leaves assets/ (\"..\")";
            return false;
        }
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        start = end + 1;
    }
    if (out.empty()) {
        why = "the asset path \"" + std::string(relative) + "\" names no file";
        return false;
    }
    normalized = std::move(out);
    return true;
}

bool Assets::resolve(std::string_view relative, std::string& absolute, std::string& why) {
    std::string normal;
    if (!normalize(relative, normal, why)) return false;
    if (packaged()) {
        // Inside the package by construction: a relative path without "..".
        absolute = std::move(normal);
        return true;
    }
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(root(), ec), ec);
    if (ec) {
        why = "the asset folder \"" + root() + "\" cannot be used: " + ec.message();
        return false;
    }
    // Symbolic links are followed first, then the result must still lie inside.
    const fs::path full = fs::weakly_canonical(base / normal, ec);
    if (ec) {
        why = "the asset path \"" + normal + "\" cannot be resolved: " + ec.message();
        return false;
    }
    auto b = base.begin(), f = full.begin();
    for (; b != base.end(); ++b, ++f) {
        if (f == full.end() || *b != *f) {
            why = "the asset path \"" + normal + "\" leads outside assets/";
            return false;
        }
    }
    absolute = full.string();
    return true;
}

bool Assets::exists(std::string_view relative) {
    std::string full, why;
    if (!resolve(relative, full, why)) return false;
    if (packaged()) return indexed(full);
    std::error_code ec;
    return fs::is_regular_file(full, ec);
}

bool Assets::readText(std::string_view relative, std::string& text, std::string& why, size_t maxBytes,
                      std::string_view what) {
    std::string full;
    if (!resolve(relative, full, why)) return false;
    std::error_code ec;
    if (packaged() ? !indexed(full) : !fs::exists(full, ec)) {
        why = "no file \"" + std::string(relative) + "\" in " + (packaged() ? "the app's package" : root());
        return false;
    }
    // A regular file on disk; in the package, what SDL's stream reads. Either held to the cap.
    std::string problem;
    if (packaged() ? !files::readPackaged(full, text, problem, maxBytes, what)
                   : !files::readText(full, text, problem, maxBytes, what)) {
        // Named as the asset it is, not by the absolute path.
        std::string_view rest(problem);
        if (rest.starts_with(full)) rest.remove_prefix(full.size());
        why.assign(1, '"').append(relative).append(1, '"').append(rest);
        return false;
    }
    return true;
}

std::vector<std::string> Assets::list(std::string_view folder, std::string_view ending) {
    std::vector<std::string> out;
    std::string full, why, normal;
    if (!normalize(folder, normal, why) || !resolve(normal, full, why)) return out;
    if (packaged()) return listIndexed(packageIndex(), normal, ending);
    std::error_code ec;
    for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < ending.size() ||
            name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        // Through exists(), so a link that leads outside the folder is not listed.
        std::string relative = normal + "/" + name;
        if (exists(relative)) out.push_back(std::move(relative));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Assets::listIndexed(std::string_view index, std::string_view folder,
                                             std::string_view ending) {
    std::vector<std::string> out;
    std::string normal, why;
    if (!normalize(folder, normal, why)) return out;
    const std::string prefix = normal + "/";
    for (size_t start = 0; start < index.size();) {
        size_t end = index.find('\n', start);
        if (end == std::string_view::npos) end = index.size();
        const std::string_view line = index.substr(start, end - start);
        start = end + 1;
        // Directly in the folder: nothing below it, as the folder listing has it.
        if (line.size() < prefix.size() + ending.size() || !line.starts_with(prefix) ||
            !line.ends_with(ending) || line.find('/', prefix.size()) != std::string_view::npos)
            continue;
        out.emplace_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool Assets::writeText(std::string_view relative, std::string_view text, std::string& why) {
    std::string full;
    if (!resolve(relative, full, why)) return false;
    std::error_code ec;
    const fs::path target(full);
    // Folders are made only after resolve() has accepted the path; ones already there are no
    // error.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        why = "cannot create the folder for \"" + std::string(relative) + "\": " + ec.message();
        return false;
    }
    return files::write(full, text, why);
}

} // namespace tvx
