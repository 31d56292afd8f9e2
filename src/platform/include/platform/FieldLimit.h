#pragma once
// Ranges that number fields read from scene and prefab files must lie in.
//
// A codec takes any number its type can hold; some fields can hold far more
// than the game can take (a collider a billion units across breaks the
// physics solver, a bullet speed of two billion units a second stalls its
// sweeps). A component type lists such fields once, next to its registration:
//
//   tvx::limitFields<Bullet>({{"maxSpeed", 0, 100000}});
//
// and a file whose value lies outside is refused like any other bad value,
// with a message naming the file and the field ("prefabs/weapons/bullet.json:
// components[2].maxSpeed: the number 2147483647 is out of range here (0 to
// 100000)"). Only values a file gives are checked: defaults and values the
// game sets at run time are its own business.
#include <initializer_list>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"

namespace tvx {

// Adds ranges to a registered type's fields (they are checked after its fields are read).
void limitFields(ComponentType& type, std::initializer_list<FieldLimit> limits);
template <class T> void limitFields(std::initializer_list<FieldLimit> limits) {
    limitFields(componentTypeOf<T>(), limits);
}

// Complains through ctx about every value in `j` (a component's entry) outside
// the type's ranges.
void checkFieldLimits(const ComponentType& type, const nlohmann::json& j, ReadContext& ctx);

} // namespace tvx
