// A stored file of integers lives in memory; the file is read once when the
// store is opened and written only on save(). Anything in the file that is not
// a flat object of integers is kept aside untouched, never overwritten.
#include "files/KeyValueStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/JsonParse.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace tvx {
namespace {

// A handful of integers takes a few hundred bytes; a file far larger is not ours
// (or is damaged), and reading it whole would only cost memory.
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

std::string tooLarge(std::uintmax_t bytes, const char* what) {
    return "is " + std::to_string(bytes) + " bytes, more than a " + what + " file holds (at most " +
           std::to_string(kMaxFileBytes >> 20) + " MiB)";
}

// The JSON pointer of a top-level member ("~" and "/" escaped as the standard asks).
std::string pointerTo(const std::string& key) {
    std::string p = "/";
    for (char c : key) {
        if (c == '~')
            p += "~0";
        else if (c == '/')
            p += "~1";
        else
            p += c;
    }
    return p;
}

std::string typeName(const nlohmann::json& j) {
    if (j.is_number_float()) return "a fractional number";
    if (j.is_number()) return "an integer out of range";
    if (j.is_object()) return "an object";
    if (j.is_array()) return "an array";
    return std::string("a ") + j.type_name(); // string, boolean, null
}

// Checks the shape and fills `out`; returns the problem, or "" when the file is good.
std::string parse(const std::string& text, std::map<std::string, int, std::less<>>& out) {
    std::string problem;
    std::optional<nlohmann::json> parsed = parseJsonText(text, problem);
    if (!parsed) return problem;
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return "top level: expected an object of integers, got " + typeName(doc);
    for (const auto& [key, value] : doc.items()) {
        const std::string path = pointerTo(key);
        bool ok = false;
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            const auto v = value.get<int64_t>();
            ok = v >= INT_MIN && v <= INT_MAX;
        } else if (value.is_number_unsigned()) {
            ok = value.get<uint64_t>() <= uint64_t(INT_MAX);
        }
        if (!ok) return path + ": expected an integer, got " + typeName(value);
        out[key] = value.get<int>();
    }
    return {};
}

} // namespace

bool KeyValueStore::open(const std::string& folder) {
    KeyValueStore& s = *this;
    s.values.clear();
    s.frozen = false;
    s.folder = folder;
    const fs::path file = fs::path(folder) / fileName;
    // A save killed between its write and its rename left its temporary file.
    files::sweepStaleTemporaries(file.string());

    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (!ec) return true; // first run: nothing stored yet
        log::error(file.string() + ": cannot be checked (" + ec.message() + ")");
        s.frozen = true;
        return false;
    }

    std::string problem;
    std::string text;
    if (!fs::is_regular_file(file, ec)) {
        problem = "is not a file";
    } else if (const std::uintmax_t size = fs::file_size(file, ec); !ec && size > kMaxFileBytes) {
        problem = tooLarge(size, what);
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        } else {
            // At most one byte past the limit, should the file grow after its size was taken.
            text.resize(size_t(kMaxFileBytes) + 1);
            in.read(text.data(), std::streamsize(text.size()));
            text.resize(size_t(in.gcount()));
            if (in.bad())
                problem = "cannot be read";
            else if (text.size() > kMaxFileBytes)
                problem = tooLarge(text.size(), what);
        }
    }
    std::map<std::string, int, std::less<>> loaded;
    if (problem.empty()) {
        try {
            problem = parse(text, loaded);
        } catch (const std::exception& e) {
            problem = "cannot be read: " + exceptionText(e);
        }
    }
    if (problem.empty()) {
        s.values = std::move(loaded);
        return true;
    }

    std::string keptAs;
    if (files::keepAside(file.string(), keptAs)) {
        log::error(file.string() + ": " + problem + "; kept aside as " + keptAs + ", starting with empty " +
                   what);
    } else {
        log::error(file.string() + ": " + problem + "; it could not be moved aside, so " + what +
                   " will not be saved over it");
        s.frozen = true;
    }
    return false;
}

bool KeyValueStore::has(std::string_view key) const {
    return values.count(key) > 0;
}

int KeyValueStore::get(std::string_view key, int fallback) const {
    const auto& v = values;
    const auto it = v.find(key);
    return it == v.end() ? fallback : it->second;
}

void KeyValueStore::set(std::string_view key, int value) {
    auto& v = values;
    const auto it = v.find(key);
    if (it != v.end())
        it->second = value;
    else
        v.emplace(std::string(key), value);
}

void KeyValueStore::remove(std::string_view key) {
    auto& v = values;
    const auto it = v.find(key);
    if (it != v.end()) v.erase(it);
}

void KeyValueStore::clear() {
    values.clear();
}

bool KeyValueStore::save(const std::map<std::string, int, std::less<>>& written) {
    KeyValueStore& s = *this;
    // Without a folder the store is memory-only (tests, tools): nothing to write.
    if (s.folder.empty()) return true;
    const std::string file = (fs::path(s.folder) / fileName).string();
    if (s.frozen) {
        log::error(file + ": not saved, the unreadable file there is kept as it is");
        return false;
    }

    std::error_code ec;
    fs::create_directories(s.folder, ec);
    if (ec) {
        log::error(file + ": cannot create folder " + s.folder + " (" + ec.message() + ")");
        return false;
    }

    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : written)
        doc[key] = value;
    const std::string data = doc.dump(2) + "\n";

    std::string why;
    if (!files::write(file, data, why)) {
        log::error(why + "; the " + what + " are not saved, the previous file is unchanged");
        return false;
    }
    return true;
}

void KeyValueStore::reset() {
    values.clear();
    folder.clear();
    frozen = false;
}

} // namespace tvx
