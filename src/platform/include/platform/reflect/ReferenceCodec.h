#pragma once
// References to objects, components and tiles.
//   Ref<Object>           the object's path from the root ("Canvas/Sticks/Fire"),
//                         a prefab file ("prefabs/bullet.json", or
//                         "prefabs/enemy.json#Gun/Muzzle" for a part of one), or null
//   Ref<T> (a component)  the path of the object holding it: its first component of
//                         type T; {"object": path, "index": k} for a later one
//   TileRef               the tile's name (tiles.json), or null
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RefRemap.h"
#include "platform/reflect/JsonAccess.h"

namespace tvx {

namespace detail {
// The object and the index among its components of type T that `j` names;
// false after complaining.
bool readComponentRefSpec(const Json& j, ReadContext& ctx, Object*& object, size_t& index);
void reportMissingComponent(ReadContext& ctx, const Json& j, const std::string& typeName);
void writeComponentRef(const Object& holder, size_t index, Json& out, WriteContext& ctx);
// A component type's scene-file name, else its C++ name.
std::string typeName(const std::type_info& type);
template <class T> std::string typeNameOf() {
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
        const ComponentType& t = componentTypeOf<T>();
        if (t.registered) return t.name;
    }
    return typeName(typeid(T));
}
} // namespace detail

template <> struct FieldCodec<Ref<Object>> {
    static void read(Ref<Object>& v, const Json& j, ReadContext& ctx);
    static void write(const Ref<Object>& v, Json& out, WriteContext& ctx);
    static void remap(Ref<Object>& v, const RefRemap& remap) { remap.remap(v); }
};

template <class T> struct FieldCodec<Ref<T>> {
    static_assert(std::is_base_of_v<Component, T>, "Ref fields hold objects or components");

    static void read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        if (detail::isNull(j)) {
            v = nullptr;
            return;
        }
        Object* o = nullptr;
        size_t index = 0;
        if (!detail::readComponentRefSpec(j, ctx, o, index)) return;
        size_t k = 0;
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (k++ == index) {
                    v = t;
                    return;
                }
        detail::reportMissingComponent(ctx, j, detail::typeNameOf<T>());
    }
    static void write(const Ref<T>& v, Json& out, WriteContext& ctx) {
        const T* target = v.get();
        if (!target) return;
        const Object& o = target->object();
        size_t index = 0;
        for (auto& c : o.components()) {
            if (c.get() == target) break;
            if (dynamic_cast<const T*>(c.get())) ++index;
        }
        detail::writeComponentRef(o, index, out, ctx);
    }
    static void remap(Ref<T>& v, const RefRemap& remap) { remap.remap(v); }
};

template <> struct FieldCodec<TileRef> {
    static void read(TileRef& v, const Json& j, ReadContext& ctx);
    static void write(const TileRef& v, Json& out, WriteContext& ctx);
};

} // namespace tvx
