/*
 * Turns references to objects, components and tiles into JSON and back. A component reference is
 * either a bare object path or an object holding a path and an index; readComponentRefSpec takes
 * both apart, reportMissingComponent words the error when the object has no such component, and
 * writeComponentRef picks the form to write. The object and tile readers change their target only
 * for null or a successful lookup, so a bad reference leaves the old value in place.
 */
#include "platform/reflect/ReferenceCodec.h"

#include <boost/core/demangle.hpp>
#include <nlohmann/json.hpp>

#include "platform/Tile.h"
#include "platform/reflect/ScalarCodec.h"

namespace tvx {

namespace detail {

// Null is refused here like any other wrong type, so a caller that allows it must deal with it
// first. The object is meaningful only when this returns true. A bare path means index 0.
bool readComponentRefSpec(const Json& j, ReadContext& ctx, Object*& object, size_t& index) {
    index = 0;
    if (j.is_string()) {
        object = ctx.resolveObject(j);
        return object != nullptr;
    }
    if (!j.is_object()) {
        ctx.expected("an object path, {\"object\": path, \"index\": n} or null", j);
        return false;
    }
    auto it = j.find("object");
    if (it == j.end()) {
        ctx.error("a component reference needs \"object\"");
        return false;
    }
    // Keys are checked before anything is looked up, and the first unknown one ends the read.
    for (auto m = j.begin(); m != j.end(); ++m)
        if (m.key() != "object" && m.key() != "index") {
            ReadContext::Scope s(ctx, m.key());
            ctx.unknownField(m.key(), "a component reference", {"object", "index"});
            return false;
        }
    if (auto ix = j.find("index"); ix != j.end()) {
        ReadContext::Scope s(ctx, "index");
        long long v = 0;
        bool ok = false;
        // The limit is inclusive: 1048576 passes and 1048577 does not. A whole float such as 2.0
        // also counts as 2.
        readIntegerValue(v, 0, 1u << 20, *ix, ctx, ok);
        if (!ok) return false;
        index = size_t(v);
    }
    ReadContext::Scope s(ctx, "object");
    object = ctx.resolveObject(*it);
    return object != nullptr;
}

// Needs a j that readComponentRefSpec accepted, because value() throws on JSON that is not an
// object.
void reportMissingComponent(ReadContext& ctx, const Json& j, const std::string& typeName) {
    std::string where = j.is_string() ? j.get<std::string>() : j.value("object", std::string());
    size_t index = j.is_object() ? j.value("index", size_t(0)) : 0;
    if (index == 0)
        ctx.error("\"" + where + "\" has no " + typeName + " component");
    else
        ctx.error("\"" + where + "\" has no " + typeName + " component number " + std::to_string(index));
}

void writeComponentRef(const Object& holder, size_t index, Json& out, WriteContext& ctx) {
    Json objectRef = ctx.objectRef(&holder);
    // Index 0 needs no wrapper since reading defaults to it, and a null reference stays a plain
    // null. Index 2 gives {"object": ..., "index": 2}.
    if (index == 0 || objectRef.is_null())
        out = std::move(objectRef);
    else
        out = Json{{"object", std::move(objectRef)}, {"index", index}};
}

std::string typeName(const std::type_info& type) {
    return boost::core::demangle(type.name());
}

} // namespace detail

void FieldCodec<Ref<Object>>::read(Ref<Object>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null())
        v = nullptr;
    else if (Object* o = ctx.resolveObject(j))
        v = o;
}

void FieldCodec<Ref<Object>>::write(const Ref<Object>& v, Json& out, WriteContext& ctx) {
    // For a null reference out is left as the caller passed it.
    if (Object* target = v.get()) out = ctx.objectRef(target);
}

void FieldCodec<TileRef>::read(TileRef& v, const Json& j, ReadContext& ctx) {
    if (j.is_null())
        v = nullptr;
    else if (TileRef t = ctx.resolveTile(j))
        v = t;
}

void FieldCodec<TileRef>::write(const TileRef& v, Json& out, WriteContext& ctx) {
    if (!v) return;
    // The tile found under the name must be equal to v, so a different tile sharing the name is
    // reported too.
    if (Tiles::find(v->name) != v) ctx.error("the tile \"" + v->name + "\" is not a defined tile");
    out = v->name;
}

} // namespace tvx
