#pragma once
// A stored key-value file (the settings, the preferences) the way the game
// meets it at start-up: opened from its folder. Whatever it accepted must save
// and read back the same; a file it refused must be reported, naming it, and
// kept aside untouched. `Store` is the platform's class for that file.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "inputs/Readers.h"
#include "inputs/Sandbox.h"
#include "platform/Log.h"

namespace tvxfuzz {

template <class Store>
Verdict feedStoredFile(std::string_view bytes, const std::string& fileName, const std::string& what) {
    namespace fs = std::filesystem;
    return guarded([&] {
        FreshGame game;
        const fs::path folder = fs::path(sandboxScratch()) / "prefs";
        std::error_code ec;
        fs::remove_all(folder, ec);
        const fs::path file = folder / fileName;
        writeInput(file.string(), bytes);

        Verdict v;
        v.accepted = Store::open(folder.string());
        if (v.accepted) {
            const auto read = Store::all();
            if (!Store::save()) {
                v.fault = what + " it read could not be saved";
            } else if (!Store::open(folder.string()) || Store::all() != read) {
                v.fault = what + " it read did not read back the same after saving";
            }
            return v;
        }
        for (const tvx::log::Line& line : tvx::log::lines())
            if (line.level == tvx::log::Level::Error) v.message += line.text + "\n";
        v.fault = refusalFault(v.message, file.string());
        if (v.fault.empty() && !Store::all().empty())
            v.fault = "it refused the file but kept " + what + " from it";
        std::ifstream aside(file.string() + ".corrupt-1", std::ios::binary);
        const std::string kept(std::istreambuf_iterator<char>(aside), {});
        if (v.fault.empty() && (fs::exists(file) || kept != bytes))
            v.fault = "the refused file was not kept aside untouched as " + fileName + ".corrupt-1";
        return v;
    });
}

} // namespace tvxfuzz
