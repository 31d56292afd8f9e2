// The preferences file the way the game meets it at start-up: opened from the
// settings folder, beside settings.json. Whatever it accepted must save and read back the same; a
// file it refused must be reported, naming it, and kept aside untouched.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include "inputs/Readers.h"
#include "inputs/Sandbox.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace fs = std::filesystem;

namespace tvxfuzz {

namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

Verdict feedPreferences(std::string_view bytes) {
    return guarded([&] {
        FreshGame game;
        const fs::path folder = fs::path(sandboxScratch()) / "prefs";
        std::error_code ec;
        fs::remove_all(folder, ec);
        const fs::path file = folder / "preferences.json";
        writeInput(file.string(), bytes);

        Verdict v;
        v.accepted = tvx::Preferences::open(folder.string());
        if (v.accepted) {
            const auto read = tvx::Preferences::all();
            if (!tvx::Preferences::save()) {
                v.fault = "preferences it read could not be saved";
            } else if (!tvx::Preferences::open(folder.string()) || tvx::Preferences::all() != read) {
                v.fault = "preferences it read did not read back the same after saving";
            }
            return v;
        }
        for (const tvx::log::Line& line : tvx::log::lines())
            if (line.level == tvx::log::Level::Error) v.message += line.text + "\n";
        v.fault = refusalFault(v.message, file.string());
        if (v.fault.empty() && !tvx::Preferences::all().empty())
            v.fault = "it refused the file but kept preferences from it";
        if (v.fault.empty() && (fs::exists(file) || fileText(file.string() + ".corrupt-1") != bytes))
            v.fault = "the refused file was not kept aside untouched as preferences.json.corrupt-1";
        return v;
    });
}

} // namespace tvxfuzz
