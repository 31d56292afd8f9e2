#pragma once
// Plain files by path: those named on a command line (world settings, output
// files), and the one write path under every file the engine writes. Game data
// goes through platform/Assets.h instead, which keeps every path inside the
// asset folder and writes through files::write.
#include <cstddef>
#include <string>
#include <string_view>

namespace tvx::files {

// The most a data file read by path may hold unless its reader says otherwise
// (a scene, a prefab, a world file).
inline constexpr size_t kMaxDataFileBytes = size_t(16) << 20;

// The whole file as text. Only a regular file (or a link to one) is read: a
// folder, a FIFO, a device or a socket is refused before it is opened (a FIFO
// would wait for a writer, a device never ends), and so is a file of more than
// `maxBytes` ("path: is N bytes, more than `what` holds (at most 16 MiB)"). False,
// with the reason in `why` naming the path, when it cannot be read.
bool readText(const std::string& path, std::string& text, std::string& why,
              size_t maxBytes = kMaxDataFileBytes, std::string_view what = "a data file");
// A file of the app's package, read through SDL's file functions: on Android
// a path relative to the APK's assets (which no stat or open(2) reaches), and
// elsewhere a path as fopen takes it. The same cap and messages as readText;
// there is no kind check (the APK holds only files), so it is for packaged
// assets, not for a path a player names.
bool readPackaged(const std::string& path, std::string& text, std::string& why,
                  size_t maxBytes = kMaxDataFileBytes, std::string_view what = "a data file");
// Every file the engine writes (text, PNGs, the dump, assets, stored settings)
// goes through here. The bytes go to a temporary
// file beside the target ("<path>.tmp-<process id>"), which is written whole and
// synced, then renamed over the target, and the folder is synced, so a reader,
// or the disk after a power cut, sees the old file or the new one, never a mix.
// On any failure the temporary file is removed, an existing file is left as it
// was, and `why` says what failed, naming the path. The folder must exist.
// Only a regular file or a new path is written: a folder, a device, a FIFO or a
// socket is refused (renaming over it would put a plain file in its place). A
// symbolic link is written through: the file it leads to gets the bytes (made
// when missing) and the link stays. Stale temporary files of the target (their
// process gone) are swept first.
bool write(const std::string& path, std::string_view bytes, std::string& why);
// Removes "<path>.tmp-<pid>" files that a write killed before its rename left
// behind, for processes no longer running (never another live process's).
void sweepStaleTemporaries(const std::string& path);
// Moves a file that could not be read out of the way, to the first free
// "<path>.corrupt-<n>" beside it (n from 1), so that nothing saved later
// overwrites what the player may still want back. The new file's name (without
// its folder) in `keptAs`. False when the move failed or no name was free.
bool keepAside(const std::string& path, std::string& keptAs);
bool exists(const std::string& path);
// True for a folder (or a link to one).
bool isFolder(const std::string& path);
// The path made absolute and normalised ("a/./b/../c" -> "/cwd/a/c").
std::string absolute(const std::string& path);

} // namespace tvx::files
