#pragma once
// Plain files named on a tool's command line (world settings, output files).
// Game data goes through platform/Assets.h instead, which keeps every path
// inside the asset folder.
#include <string>
#include <string_view>

namespace tvx::files {

// The whole file as text. False, with the reason in `why`, when it cannot be read.
bool readText(const std::string& path, std::string& text, std::string& why);
// Writes through a temporary file beside the target and a rename, so a failed
// write leaves an existing file whole.
bool writeText(const std::string& path, std::string_view text, std::string& why);
bool exists(const std::string& path);
// The path made absolute and normalised ("a/./b/../c" -> "/cwd/a/c").
std::string absolute(const std::string& path);

} // namespace tvx::files
