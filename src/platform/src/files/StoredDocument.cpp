/*
 * Reads and writes JSON documents by file name inside the settings folder; while that folder is
 * empty, load() finds nothing and save() succeeds without writing. A file that cannot be read or
 * parsed goes through keepAside(), which tries to move it out of the way, and the returned Loaded
 * tells the caller which of these happened.
 */
#include "platform/StoredDocument.h"

#include <filesystem>
#include <system_error>

#include "platform/Files.h"
#include "platform/JsonParse.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

namespace tvx {
namespace {

// A record file holds a few numbers; one far larger is not ours.
constexpr size_t kMaxDocumentBytes = size_t(1) << 20;

std::string pathOf(std::string_view fileName) {
    return (fs::path(Settings::folder()) / std::string(fileName)).string();
}

} // namespace

StoredDocument::Loaded StoredDocument::load(std::string_view fileName) {
    Loaded out;
    if (Settings::folder().empty()) return out;
    const std::string file = pathOf(fileName);
    files::sweepStaleTemporaries(file);
    std::error_code ec;
    // A check that ends in an error is not taken for a missing file: it goes on to readText(),
    // whose failure is then reported.
    if (!fs::exists(file, ec) && !ec) return out;
    std::string text, why;
    if (!files::readText(file, text, why, kMaxDocumentBytes, "a record file"))
        return keepAside(fileName, why);
    std::string problem;
    std::optional<nlohmann::json> doc = parseJsonText(text, problem);
    if (!doc) return keepAside(fileName, file + ": " + problem);
    out.found = Found::read;
    out.doc = std::move(*doc);
    return out;
}

StoredDocument::Loaded StoredDocument::keepAside(std::string_view fileName, const std::string& problem) {
    Loaded out;
    out.problem = problem;
    const std::string file = pathOf(fileName);
    if (files::keepAside(file, out.keptAs)) {
        out.found = Found::keptAside;
        log::error(problem + "; kept aside as " + out.keptAs + ", starting afresh");
    } else {
        out.found = Found::failed;
        log::error(problem + "; it could not be moved aside, so it will not be saved over");
    }
    return out;
}

bool StoredDocument::save(std::string_view fileName, const nlohmann::json& doc) {
    if (Settings::folder().empty()) return true;
    std::error_code ec;
    fs::create_directories(Settings::folder(), ec);
    std::string why;
    // When the folder cannot be created the write is skipped and why stays empty, so the message
    // is built from ec instead.
    if (ec || !files::write(pathOf(fileName), doc.dump(2) + "\n", why)) {
        log::error((ec ? pathOf(fileName) + ": cannot create its folder (" + ec.message() + ")" : why) +
                   "; the previous file is unchanged");
        return false;
    }
    return true;
}

} // namespace tvx
