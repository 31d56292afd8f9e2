#pragma once
// One stored file of integers under string keys, in a folder: what the stored
// settings and the preferences are each made of. Read whole on open(), written
// whole through files::write on save(); a file that cannot be read is moved
// aside as <name>.corrupt-<n> and the store starts empty.
#include <map>
#include <string>
#include <string_view>

namespace tvx {

class KeyValueStore {
  public:
    // `fileName` inside the folder; `what` names the contents in messages ("settings").
    KeyValueStore(const char* fileName, const char* what) : fileName(fileName), what(what) {}

    bool open(const std::string& folder);
    bool has(std::string_view key) const;
    int get(std::string_view key, int fallback) const;
    void set(std::string_view key, int value);
    void remove(std::string_view key);
    void clear();
    bool save() { return save(values); }
    // Writes `written` in place of the values (a store that hides some of its own).
    bool save(const std::map<std::string, int, std::less<>>& written);
    void reset();

    const char* fileName;
    const char* what;
    std::map<std::string, int, std::less<>> values;
    std::string folder;
    // Set when the file on disk could be neither read nor moved aside: saving
    // would then destroy it, so save() refuses instead.
    bool frozen = false;
};

} // namespace tvx
