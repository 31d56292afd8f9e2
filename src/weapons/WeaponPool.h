#pragma once
// A weapon's private pool: copies of one template under a container object of
// its own (under the game manager's pool parent), made at start and recycled
// by switching them on and off. Lookups hand out the first copy that is not
// active in the scene and grow by one copy only when allowed.
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Object.h"

namespace Tolvex::weaponPool {

// An empty container named `name`, under the game manager's "Object Pooling"
// (at the scene root when there is no manager).
tvx::Object* makeContainer(std::string name);

// Makes `count` copies of `prefab` under `container`, each switched on and at
// once off (so its creation set-up has run), appended to `pool`. A missing
// template makes nothing.
void fill(tvx::Object* container, const tvx::Ref<tvx::Object>& prefab, int count,
          std::vector<tvx::Ref<tvx::Object>>& pool);

// The first copy not active in the scene; else, when `expand`, a new copy under
// `container` (returned as made, active when the template is); else none.
tvx::Object* take(tvx::Object* container, const tvx::Ref<tvx::Object>& prefab, bool expand,
                  std::vector<tvx::Ref<tvx::Object>>& pool);

} // namespace Tolvex::weaponPool
