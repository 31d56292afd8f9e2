#pragma once
// Plain files by path: those named on a command line (world settings, output
// files), and the one write path under every file the engine writes. Game data
// goes through platform/Assets.h instead, which keeps every path inside the
// asset folder and writes through files::write.
#include <string>
#include <string_view>

namespace tvx::files {

// The whole file as text. False, with the reason in `why`, when it cannot be read.
bool readText(const std::string& path, std::string& text, std::string& why);
// Every file the engine writes (text, PNGs, the dump, assets, stored settings)
// goes through here. The bytes go to a temporary
// file beside the target ("<path>.tmp-<process id>"), which is written whole and
// synced, then renamed over the target, and the folder is synced, so a reader,
// or the disk after a power cut, sees the old file or the new one, never a mix.
// On any failure the temporary file is removed, an existing file is left as it
// was, and `why` says what failed, naming the path. The folder must exist.
bool write(const std::string& path, std::string_view bytes, std::string& why);
bool exists(const std::string& path);
// The path made absolute and normalised ("a/./b/../c" -> "/cwd/a/c").
std::string absolute(const std::string& path);

} // namespace tvx::files
