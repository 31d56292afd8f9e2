#pragma once
// Where in which file a field reader or writer is, and what it has to complain
// about, so every message names both:
// "scenes/level.json: objects[2].components[1].speed: expected a number, got a string".
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tvx {

using Json = nlohmann::json;

class Object;
struct Tile;
using TileRef = const Tile*;

class ReadContext {
  public:
    explicit ReadContext(std::string file = "");

    const std::string& file() const { return file_; }
    // "objects[2].components[1].speed"; empty at the document's top.
    const std::string& path() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }

    // Steps into a member or an element for the lifetime of the scope.
    class Scope {
      public:
        Scope(ReadContext& ctx, std::string_view key);
        Scope(ReadContext& ctx, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ReadContext& ctx_;
        size_t length_;
    };

    void error(std::string_view what);
    // "expected <what>, got <kind of j>".
    void expected(std::string_view what, const Json& j);
    // An unknown member name, with a suggestion from `known` when one is close.
    void unknownField(std::string_view key, std::string_view owner,
                      const std::vector<std::string_view>& known);

    bool failed() const { return errorCount_ > 0; }
    size_t errorCount() const { return errorCount_; }
    // Every complaint, one line each (capped; the last line says how many more).
    const std::vector<std::string>& errors() const { return errors_; }
    std::string message() const;
    void addErrors(const std::vector<std::string>& lines);

    // The top-level objects of the file being read; object paths start there.
    void setRoots(std::vector<Object*> roots) { roots_ = std::move(roots); }
    const std::vector<Object*>& roots() const { return roots_; }
    // Prefab files read their paths from their single root and say "prefab".
    void setPrefab(bool prefab) { prefab_ = prefab; }
    bool prefab() const { return prefab_; }

    // A reference as written in a file (see platform/Reflection.h); complains and
    // returns null when it names nothing.
    Object* resolveObject(const Json& j);
    TileRef resolveTile(const Json& j);

  private:
    friend class Scope;
    std::string file_;
    std::string path_;
    std::vector<std::string> errors_;
    size_t errorCount_ = 0;
    std::vector<Object*> roots_;
    bool prefab_ = false;
};

class WriteContext {
  public:
    explicit WriteContext(std::string file = "");

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }
    class PathScope {
      public:
        PathScope(WriteContext& ctx, std::string_view key);
        PathScope(WriteContext& ctx, size_t index);
        ~PathScope();
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

      private:
        WriteContext& ctx_;
        size_t length_;
    };

    void error(std::string_view what);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string message() const;

    void setRoots(std::vector<const Object*> roots) { roots_ = std::move(roots); }
    const std::vector<const Object*>& roots() const { return roots_; }

    // How a file refers to `o`: a path inside this file, a prefab file, or null.
    // An object that is neither is reported (the file could not load it back).
    Json objectRef(const Object* o);

  private:
    std::string file_;
    std::string path_;
    std::vector<std::string> errors_;
    std::vector<const Object*> roots_;
};

// A float as the shortest decimal that reads back to the same float, so files
// say 0.1 rather than 0.10000000149011612.
Json jsonFloat(float f);
// "a number", "a string", "null", ... for messages.
const char* jsonKindName(const Json& j);
// The closest of `candidates` to `word` when it is close enough to be a likely typo, else "".
std::string closestMatch(std::string_view word, const std::vector<std::string_view>& candidates);

} // namespace tvx
