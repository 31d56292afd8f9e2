/*
 * Collects the problems met while reading and writing fields, each with its file and the path of
 * the field, and turns references to objects and tiles into JSON text and back. Nested scopes
 * lengthen one shared path and cut it back when they end, so an error names the place that is open
 * at that moment. Failed lookups report an error and give null, which lets the caller carry on and
 * gather further problems for message().
 */
#include "platform/FieldContext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Object.h"
#include "platform/SceneFile.h"
#include "platform/Tile.h"
#include "reflect/MessageText.h"
#include "scene/ObjectPaths.h"
#include "scene/TileLibrary.h"

namespace tvx {

namespace {

// A file with hundreds of mistakes is usually one mistake repeated; the first
// ones say enough.
constexpr size_t kMaxErrors = 50;

// Keys are joined by dots and indices follow directly: "objects", 2 and "size" give
// objects[2].size.
void appendKey(std::string& path, std::string_view key) {
    if (!path.empty()) path += '.';
    path += key;
}

void appendIndex(std::string& path, size_t index) {
    path += '[';
    path += std::to_string(index);
    path += ']';
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

// Counts the single-letter insertions, deletions and replacements that turn a into b, ignoring
// case: "Gras" and "grass" are 1 apart. Two rows of the table are enough, since each row depends
// only on the one before.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The casts matter: tolower is undefined for the negative values that a plain char can
            // hold.
            const bool same = std::tolower((unsigned char)a[i - 1]) == std::tolower((unsigned char)b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
        }
        // The finished row becomes prev, so the result is read from prev, also when a is empty and
        // the loop never runs.
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

} // namespace

// --- messages ---------------------------------------------------------------------

namespace detail {

std::string inQuotes(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// Numbers are shown by value; other kinds are only named, so a long string or a whole object does
// not flood the message.
std::string describeJson(const Json& j) {
    if (j.is_number()) return j.dump();
    return jsonKindName(j);
}

} // namespace detail

using detail::describeJson;
using detail::inQuotes;

// --- ReadContext ---------------------------------------------------------------

ReadContext::ReadContext(std::string file) : file_(std::move(file)) {}

// The length is taken before the key is added, and the destructor cuts the path back to it. Scopes
// must therefore end in the reverse order of their creation, as local variables do.
ReadContext::Scope::Scope(ReadContext& ctx, std::string_view key) : ctx_(ctx), length_(ctx.path_.size()) {
    appendKey(ctx.path_, key);
}

ReadContext::Scope::Scope(ReadContext& ctx, size_t index) : ctx_(ctx), length_(ctx.path_.size()) {
    appendIndex(ctx.path_, index);
}

ReadContext::Scope::~Scope() {
    ctx_.path_.resize(length_);
}

// Every error is counted, but only the first kMaxErrors are kept as text. A line reads "file:
// path: what", and an empty file or path is left out together with its colon.
void ReadContext::error(std::string_view what) {
    ++errorCount_;
    if (errors_.size() < kMaxErrors) {
        std::string line = file_;
        if (!path_.empty()) {
            if (!line.empty()) line += ": ";
            line += path_;
        }
        if (!line.empty()) line += ": ";
        line += what;
        errors_.push_back(std::move(line));
    }
}

void ReadContext::expected(std::string_view what, const Json& j) {
    std::string msg = "expected ";
    msg += what;
    msg += ", got ";
    msg += describeJson(j);
    error(msg);
}

void ReadContext::unknownField(std::string_view key, std::string_view owner,
                               const std::vector<std::string_view>& known) {
    std::string msg = "unknown field";
    if (!owner.empty()) {
        msg += " of ";
        msg += owner;
    }
    std::string guess = closestMatch(key, known);
    if (!guess.empty()) msg += " (did you mean " + inQuotes(guess) + "?)";
    error(msg);
}

// With 53 errors this gives 50 lines and then "(and 3 more problems)".
std::string ReadContext::message() const {
    std::string out = joinLines(errors_);
    if (errorCount_ > errors_.size())
        out += "\n(and " + std::to_string(errorCount_ - errors_.size()) + " more problems)";
    return out;
}

// Takes finished lines as they are, without this context's file and path in front. They count
// toward the same limit.
void ReadContext::addErrors(const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
        ++errorCount_;
        if (errors_.size() < kMaxErrors) errors_.push_back(l);
    }
}

// A JSON null is reported as an error here, although the message allows it, so callers have to
// handle null before calling.
Object* ReadContext::resolveObject(const Json& j) {
    if (!j.is_string()) {
        expected("an object path or null", j);
        return nullptr;
    }
    const std::string& ref = j.get_ref<const std::string&>();
    if (ref.empty()) {
        error("expected an object path or null, got an empty string");
        return nullptr;
    }
    std::string prefabFile, inside;
    if (paths::splitPrefabRef(ref, prefabFile, inside)) {
        std::string why;
        Object* root = SceneFile::prefab(prefabFile, &why);
        if (!root) {
            error("cannot load the prefab " + inQuotes(prefabFile));
            // The prefab's own messages already name its file and place.
            std::vector<std::string> lines;
            // Cuts the text at its line breaks so that each line counts as one error. An empty
            // text gives no lines, and a final line break adds no empty one.
            size_t start = 0;
            while (start < why.size()) {
                size_t end = why.find('\n', start);
                if (end == std::string::npos) end = why.size();
                lines.push_back(why.substr(start, end - start));
                start = end + 1;
            }
            addErrors(lines);
            return nullptr;
        }
        // Without an inner path the reference means the prefab's root itself. An inner path is
        // searched from the root's children, so it does not begin with the root's name.
        if (inside.empty()) return root;
        Object* o = paths::find(root->children(), inside);
        if (!o) error("the prefab " + inQuotes(prefabFile) + " has no object " + inQuotes(inside));
        return o;
    }
    Object* o = paths::find(roots_, ref);
    if (!o)
        error(std::string("no object ") + inQuotes(ref) + (prefab_ ? " in this prefab" : " in this scene"));
    return o;
}

TileRef ReadContext::resolveTile(const Json& j) {
    if (!j.is_string()) {
        expected("a tile name or null", j);
        return nullptr;
    }
    const std::string& name = j.get_ref<const std::string&>();
    // The library is only loaded when the name is not known yet. If loading fails, its errors are
    // reported and the name is still looked up once more, since the tile may have been registered
    // all the same.
    if (TileRef t = Tiles::find(name)) return t;
    std::vector<std::string> libraryErrors;
    if (!tiles::ensureLibrary(libraryErrors)) addErrors(libraryErrors);
    if (TileRef t = Tiles::find(name)) return t;
    std::vector<TileRef> all = Tiles::all();
    std::vector<std::string_view> names;
    for (TileRef t : all)
        names.push_back(t->name);
    std::string msg = "unknown tile " + inQuotes(name);
    std::string guess = closestMatch(name, names);
    if (!guess.empty())
        msg += " (did you mean " + inQuotes(guess) + "?)";
    else
        msg += " (tiles are defined in " + std::string(tiles::kLibraryFile) + ")";
    error(msg);
    return nullptr;
}

// --- WriteContext --------------------------------------------------------------

WriteContext::WriteContext(std::string file) : file_(std::move(file)) {}

WriteContext::PathScope::PathScope(WriteContext& ctx, std::string_view key)
    : ctx_(ctx), length_(ctx.path_.size()) {
    appendKey(ctx.path_, key);
}

WriteContext::PathScope::PathScope(WriteContext& ctx, size_t index) : ctx_(ctx), length_(ctx.path_.size()) {
    appendIndex(ctx.path_, index);
}

WriteContext::PathScope::~PathScope() {
    ctx_.path_.resize(length_);
}

// Builds the same line as ReadContext::error, but keeps every error, without a limit.
void WriteContext::error(std::string_view what) {
    std::string line = file_;
    if (!path_.empty()) {
        if (!line.empty()) line += ": ";
        line += path_;
    }
    if (!line.empty()) line += ": ";
    line += what;
    errors_.push_back(std::move(line));
}

std::string WriteContext::message() const {
    return joinLines(errors_);
}

// Writes a reference according to the top of the object's tree: a path when that is one of this
// file's roots, or the prefab's file name when it is a loaded prefab. A null object gives null
// without an error; an object that cannot be named gives null with one.
Json WriteContext::objectRef(const Object* o) {
    if (!o) return nullptr;
    const Object* root = o;
    while (root->parent())
        root = root->parent();
    std::string why;
    if (std::find(roots_.begin(), roots_.end(), root) != roots_.end()) {
        std::string path;
        if (paths::build(&roots_, o, nullptr, path, why)) return path;
        error(why);
        return nullptr;
    }
    std::string file = SceneFile::prefabPath(root);
    if (!file.empty()) {
        // The prefab's root is written as the file name alone and an object below it as file#path,
        // the two forms that resolveObject tells apart.
        if (o == root) return file;
        std::string inside;
        if (paths::build(nullptr, o, root, inside, why)) return file + "#" + inside;
        error(why);
        return nullptr;
    }
    error("refers to " + inQuotes(o->path()) +
          ", which is neither in this file nor part of a prefab file, so it cannot be written");
    return nullptr;
}

// --- value helpers ---------------------------------------------------------------

Json jsonFloat(float f) {
    // JSON has no way to write infinity or NaN, so these become null.
    if (!std::isfinite(f)) return nullptr;
    char buf[64];
    // to_chars gives the shortest text that reads back as the same float, and that text is parsed
    // as a double. So 0.1f is written as 0.1, where a direct conversion would give
    // 0.10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

const char* jsonKindName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return j.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

// Returns the candidate with the smallest edit distance, the earlier one on a tie, or an empty
// string when none is near enough. For "postion" the limit is 2, so "position" at distance 1 is
// accepted.
std::string closestMatch(std::string_view word, const std::vector<std::string_view>& candidates) {
    std::string_view best;
    size_t bestDistance = std::string::npos;
    for (std::string_view c : candidates) {
        size_t d = editDistance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    // A third of the word may be wrong (at least two letters); beyond that the
    // guess is noise.
    const size_t limit = std::max<size_t>(2, word.size() / 3);
    if (best.empty() || bestDistance > limit) return "";
    return std::string(best);
}

} // namespace tvx
