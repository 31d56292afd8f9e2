#include "platform/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace tvx {

namespace {

std::string& overrideRoot() {
    static std::string r;
    return r;
}

std::string defaultRoot() {
    if (const char* env = std::getenv("TOLVEX_ASSETS"); env && *env) return env;
    std::error_code ec;
#ifdef TOLVEX_ASSET_DIR
    if (fs::is_directory(TOLVEX_ASSET_DIR, ec)) return TOLVEX_ASSET_DIR;
#endif
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return (exe.parent_path() / "assets").string();
    return "assets";
}

} // namespace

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
    std::error_code ec;
    return fs::is_regular_file(full, ec);
}

bool Assets::readText(std::string_view relative, std::string& text, std::string& why) {
    std::string full;
    if (!resolve(relative, full, why)) return false;
    std::error_code ec;
    if (!fs::exists(full, ec)) {
        why = "no file \"" + std::string(relative) + "\" in " + root();
        return false;
    }
    // Scenes, prefabs and world files alike: a regular file, at most 16 MiB.
    std::string problem;
    if (!files::readText(full, text, problem, files::kMaxDataFileBytes, "a scene, prefab or world file")) {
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

bool Assets::writeText(std::string_view relative, std::string_view text, std::string& why) {
    std::string full;
    if (!resolve(relative, full, why)) return false;
    std::error_code ec;
    const fs::path target(full);
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        why = "cannot create the folder for \"" + std::string(relative) + "\": " + ec.message();
        return false;
    }
    return files::write(full, text, why);
}

} // namespace tvx
