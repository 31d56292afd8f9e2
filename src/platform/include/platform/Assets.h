#pragma once
// The asset folder: scenes, prefabs, tiles, art and config under one root.
//
// The root is, in order: the environment variable TOLVEX_ASSETS; the source
// tree's assets/ when the build knows it and it exists; assets/ next to the
// executable. Every asset path is relative to the root, uses '/' and stays inside
// it: absolute paths, "..", backslashes and symbolic links that lead outside are
// refused, so a scene file cannot make the game read or write elsewhere.
//
// On Android, unless TOLVEX_ASSETS names a folder, the root is "" and the
// assets are the APK's: read by relative path through SDL's file functions
// (files::readPackaged), and listed from the index the build packs beside them
// (kIndexFile), since an APK's folders cannot be listed through SDL.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class Assets {
  public:
    // Every file of the asset folder, one asset path a line, in name order;
    // written by the build (cmake/AssetIndex.cmake), never by hand.
    static constexpr const char* kIndexFile = "asset-index.txt";

    static const std::string& root();
    // Points the asset folder elsewhere ("" goes back to the default search).
    static void setRoot(std::string dir);

    // "prefabs/./bullet.json" -> "prefabs/bullet.json"; false (with the reason)
    // for a path that is not a safe relative path.
    static bool normalize(std::string_view relative, std::string& normalized, std::string& why);
    // The absolute file name of an asset, after every check above (the file need
    // not exist yet).
    static bool resolve(std::string_view relative, std::string& absolute, std::string& why);

    static bool exists(std::string_view relative);
    // At most `maxBytes` (a scene, a prefab, a world file: 16 MiB), as
    // files::readText holds a file on disk and files::readPackaged one in the APK.
    static bool readText(std::string_view relative, std::string& text, std::string& why,
                         size_t maxBytes = size_t(16) << 20,
                         std::string_view what = "a scene, prefab or world file");
    // The files directly in an asset folder whose names end in `ending`, as asset
    // paths in name order ("weapons/laser.json", ...); none for a missing folder.
    static std::vector<std::string> list(std::string_view folder, std::string_view ending);
    // The same, from an asset index's text (see kIndexFile) rather than a
    // folder: what list() gives on Android.
    static std::vector<std::string> listIndexed(std::string_view index, std::string_view folder,
                                                std::string_view ending);
    // Creates missing folders, then writes through files::write (platform/Files.h),
    // so a failed write leaves the old file whole.
    static bool writeText(std::string_view relative, std::string_view text, std::string& why);
};

} // namespace tvx
