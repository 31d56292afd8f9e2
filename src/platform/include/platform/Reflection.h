#pragma once
// Component fields by name.
//
// A component declares its designer fields once, next to its class:
//
//   class Bullet : public tvx::Component {
//   public:
//       float speed = 300.0f;
//       tvx::Ref<tvx::Object> impact;
//       BOOST_DESCRIBE_CLASS(Bullet, (tvx::Component), (speed, impact), (), ())
//   };
//   tvx::registerComponent<Bullet>("Bullet");
//
// Registration gives the type its scene-file name, its start-up order, and four
// functions generated from the field list at compile time: copy (instantiate),
// reference remapping (instantiate), read and write (scene files). Copying and
// remapping never touch JSON.
//
// Each family of field types has its codec, and its JSON, in platform/reflect/:
//   ScalarCodec.h     bool, integers, floats, std::string
//   EnumCodec.h       enumerations (by name when described)
//   VectorCodec.h     glm::vecN / ivecN, glm::quat
//   ListCodec.h       std::vector, std::array, std::optional
//   MapCodec.h        std::map, std::unordered_map
//   ReferenceCodec.h  Ref<Object>, Ref<T> for a component, TileRef
//   EventListCodec.h  EventList (see platform/EventList.h)
//   RecordCodec.h     described structs, by member name
// Any other type gets one by specialising tvx::FieldCodec<T> (platform/FieldCodec.h).
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/FieldContext.h"
#include "platform/reflect/EnumCodec.h"
#include "platform/reflect/EventListCodec.h"
#include "platform/reflect/JsonAccess.h"
#include "platform/reflect/ListCodec.h"
#include "platform/reflect/MapCodec.h"
#include "platform/reflect/RecordCodec.h"
#include "platform/reflect/ReferenceCodec.h"
#include "platform/reflect/ScalarCodec.h"
#include "platform/reflect/VectorCodec.h"

namespace tvx {

// Reads a described struct (not a component) from an object by member name;
// `owner` names the struct in messages about unknown members. Members left out
// keep their values.
template <class T> void readRecord(T& v, const Json& j, ReadContext& ctx, std::string_view owner) {
    detail::readMembers(v, j, ctx, owner, nullptr, {});
}

// The keys a component entry uses for itself; no field may take them.
inline bool isReservedComponentKey(std::string_view key) {
    return key == "type" || key == "enabled";
}

// The field functions registration generates for T, for a type whose record
// wraps them (a field read through a setter, cells that are not fields, a
// check after reading).
//
// Reads every field named in `j` but the reserved keys and `extraKeys`, which
// the caller reads itself.
template <class T>
void readFieldsExcept(T& self, const Json& j, ReadContext& ctx,
                      std::initializer_list<std::string_view> extraKeys) {
    detail::readMembers(self, j, ctx, componentTypeOf<T>().name, &isReservedComponentKey, extraKeys);
}
template <class T> void readFields(Component& c, const Json& j, ReadContext& ctx) {
    readFieldsExcept(static_cast<T&>(c), j, ctx, {});
}
// Writes the fields that differ from a default-made T.
template <class T> void writeFields(const Component& c, Json& j, WriteContext& ctx) {
    static const Json& defaults = detail::keepDocument([](Json& out) {
        std::unique_ptr<T> d(new T());
        WriteContext quiet;
        detail::writeMembers(*d, out, quiet);
    });
    detail::writeChangedMembers(static_cast<const T&>(c), defaults, j, ctx);
}
template <class T> void copyFields(const Component& from, Component& to) {
    detail::copyMembers(static_cast<const T&>(from), static_cast<T&>(to));
}
template <class T> void remapFields(Component& c, const RefRemap& remap) {
    if constexpr (detail::recordHasRefs<T>())
        detail::remapMembers(static_cast<T&>(c), remap);
    else {
        (void)c;
        (void)remap;
    }
}

namespace detail {
void addComponentType(ComponentType& type);
}

// Gives T its scene-file name and start-up order (lower runs onCreate first) and
// generates its field functions. Registering again under another name renames it.
// Returns the type record, so special cases (TileMap's cells) can wrap the functions.
template <class T> ComponentType& registerComponent(std::string name, int order = 0) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from tvx::Component");
    static_assert(std::is_default_constructible_v<T>, "scene files create components with T()");
    static_assert(boost::describe::has_describe_members<T>::value,
                  "declare the fields with BOOST_DESCRIBE_CLASS(T, (Base), (fields...), (), ())");
    ComponentType& t = componentTypeOf<T>();
    t.name = std::move(name);
    t.order = order;
    t.registered = true;
    t.copyFields = &copyFields<T>;
    t.remapRefs = &remapFields<T>;
    t.readFields = &readFields<T>;
    t.writeFields = &writeFields<T>;
    detail::addComponentType(t);
    return t;
}

// A registered type by its scene-file name; null when there is none.
const ComponentType* findComponentType(std::string_view name);
// Every registered type, by name.
std::vector<const ComponentType*> componentTypes();
// The engine's own components (Grid, TileMap and the services' components).
// Safe to call more than once; scene loading calls it.
void registerPlatformComponents();

} // namespace tvx
