/*
 * Translates between objects and their textual paths, and splits prefab references into file and
 * inner path. build numbers siblings of equal name by counting the earlier ones, and pick, called
 * by find for each segment, undoes that numbering, so the two must agree on the "Name[k]" form.
 */
#include "scene/ObjectPaths.h"

#include <charconv>

#include "platform/Object.h"

namespace tvx::paths {

namespace {

constexpr std::string_view kPrefabSuffix = ".json";

// An exact name wins over the numbered form, so an object really named "Gun[1]" is found first.
// The shortest numbered segment has four characters, as in "A[1]".
template <class Vec> Object* pick(const Vec& level, std::string_view segment) {
    for (auto* o : level)
        if (o->name() == segment) return const_cast<Object*>(o);
    // "Name[k]": the k-th later sibling of that name.
    if (segment.size() < 4 || segment.back() != ']') return nullptr;
    const size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open == 0) return nullptr;
    size_t k = 0;
    auto digits = segment.substr(open + 1, segment.size() - open - 2);
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // The digits must fill the brackets completely, and "Name[0]" is refused because the first
    // sibling is written plain.
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || k == 0) return nullptr;
    const std::string_view name = segment.substr(0, open);
    // k drops at matching names alone: for "A[1]" the first A lowers k from 1 to 0 and the second
    // A is returned.
    for (auto* o : level)
        if (o->name() == name && k-- == 0) return const_cast<Object*>(o);
    return nullptr;
}

} // namespace

bool splitPrefabRef(std::string_view ref, std::string& file, std::string& inside) {
    // For "prefabs/enemy.json#Gun/Muzzle" the match is at 13, so file takes 18 characters and
    // inside starts after the '#', at 19.
    const size_t hash = ref.find(".json#");
    if (hash != std::string_view::npos) {
        file = std::string(ref.substr(0, hash + kPrefabSuffix.size()));
        inside = std::string(ref.substr(hash + kPrefabSuffix.size() + 1));
        return true;
    }
    if (ref.ends_with(kPrefabSuffix)) {
        file = std::string(ref);
        inside.clear();
        return true;
    }
    return false;
}

Object* find(const std::vector<Object*>& level, std::string_view path) {
    const std::vector<Object*>* current = &level;
    Object* found = nullptr;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        std::string_view segment =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        found = pick(*current, segment);
        if (!found) return nullptr;
        if (end == std::string_view::npos) return found;
        current = &found->children();
        start = end + 1;
    }
}

bool build(const std::vector<const Object*>* roots, const Object* o, const Object* stopAt, std::string& out,
           std::string& why) {
    // Collected from the object upwards, then joined in reverse. On failure out is left untouched.
    std::vector<std::string> segments;
    for (const Object* cur = o; cur && cur != stopAt; cur = cur->parent()) {
        const std::string& name = cur->name();
        if (name.find('/') != std::string::npos || name.empty()) {
            why = "cannot refer to \"" + o->path() +
                  "\": an object on the way has an empty name or one with '/'";
            return false;
        }
        // Earlier siblings with the same name: 0 gives "Gun", 2 gives "Gun[2]".
        size_t before = 0;
        auto count = [&](const auto& level) {
            for (auto* s : level) {
                if (s == cur) break;
                if (s->name() == name) ++before;
            }
        };
        if (cur->parent())
            count(cur->parent()->children());
        else if (roots)
            count(*roots);
        segments.push_back(before == 0 ? name : name + "[" + std::to_string(before) + "]");
    }
    out.clear();
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return true;
}

} // namespace tvx::paths
