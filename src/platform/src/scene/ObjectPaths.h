#pragma once
// Object paths as scene files write them: names from a root joined by '/'.
// Siblings that share a name are told apart by "Name[k]", the k-th of them
// (k from 1; the first one is plain "Name").
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Object;
}

namespace tvx::paths {

// "prefabs/enemy.json" or "prefabs/enemy.json#Gun/Muzzle": true with the parts.
bool splitPrefabRef(std::string_view ref, std::string& file, std::string& inside);

// The object at `path`, its first segment among `level`.
Object* find(const std::vector<Object*>& level, std::string_view path);

// The path of `o` from `roots` (stopAt null) or below `stopAt`.
bool build(const std::vector<const Object*>* roots, const Object* o, const Object* stopAt, std::string& out,
           std::string& why);

} // namespace tvx::paths
