// The stored settings file the way the game meets it at start-up: opened from
// the settings folder. Whatever it accepted must save and read back the same; a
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
#include "platform/Settings.h"

namespace fs = std::filesystem;

namespace tvxfuzz {

namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

Verdict feedSettings(std::string_view bytes) {
    return guarded([&] {
        FreshGame game;
        const fs::path folder = fs::path(sandboxScratch()) / "prefs";
        std::error_code ec;
        fs::remove_all(folder, ec);
        const fs::path file = folder / "settings.json";
        writeInput(file.string(), bytes);

        Verdict v;
        v.accepted = tvx::Settings::open(folder.string());
        if (v.accepted) {
            const auto read = tvx::Settings::all();
            if (!tvx::Settings::save()) {
                v.fault = "settings it read could not be saved";
            } else if (!tvx::Settings::open(folder.string()) || tvx::Settings::all() != read) {
                v.fault = "settings it read did not read back the same after saving";
            }
            return v;
        }
        for (const tvx::log::Line& line : tvx::log::lines())
            if (line.level == tvx::log::Level::Error) v.message += line.text + "\n";
        v.fault = refusalFault(v.message, file.string());
        if (v.fault.empty() && !tvx::Settings::all().empty())
            v.fault = "it refused the file but kept settings from it";
        if (v.fault.empty() && (fs::exists(file) || fileText(file.string() + ".corrupt-1") != bytes))
            v.fault = "the refused file was not kept aside untouched as settings.json.corrupt-1";
        return v;
    });
}

} // namespace tvxfuzz
