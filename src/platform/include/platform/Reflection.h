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
// Field kinds and their JSON:
//   bool                  true / false
//   integers, float       numbers (an integer field takes whole numbers only)
//   std::string           a string (sprite names are plain strings)
//   described enums       the enumerator's name, "_new"
//   glm::vecN / ivecN     [x, y] / [x, y, z] / [r, g, b, a]; a 3- or 4-element
//                         field also takes one element fewer (z = 0, alpha = 1)
//   glm::quat             degrees about z, or [x, y, z, w]
//   std::vector, array    arrays
//   std::optional         the value or null
//   maps                  an object for string keys, else an array of [key, value]
//   described structs     an object by member name; members left out keep defaults
//   Ref<Object>           the object's path from the root ("Canvas/Sticks/Fire"),
//                         a prefab file ("prefabs/bullet.json", or
//                         "prefabs/enemy.json#Gun/Muzzle" for a part of one), or null
//   Ref<T> (a component)  the path of the object holding it: its first component of
//                         type T; {"object": path, "index": k} for a later one
//   TileRef               the tile's name (tiles.json), or null
//   EventList             see platform/EventList.h
// Any other type gets a codec by specialising tvx::FieldCodec<T> with static
//   void read(T&, const nlohmann::json&, ReadContext&);
//   nlohmann::json write(const T&, WriteContext&);
// and, when it holds references, static void remap(T&, const RefRemap&).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <boost/core/demangle.hpp>
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Object.h"
#include "platform/RefRemap.h"
#include "platform/Tile.h"

namespace tvx {

using Json = nlohmann::json;

// Where in which file a reader is, so every complaint names both:
// "scenes/cave.json: objects[2].components[1].speed: expected a number, got a string".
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

    // A reference as written in a file (see the table above); complains and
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

// The customisation point described above.
template <class T> struct FieldCodec {};

// A float as the shortest decimal that reads back to the same float, so files
// say 0.1 rather than 0.10000000149011612.
Json jsonFloat(float f);
// "a number", "a string", "null", ... for messages.
const char* jsonKindName(const Json& j);
// The closest of `candidates` to `word` when it is close enough to be a likely typo, else "".
std::string closestMatch(std::string_view word, const std::vector<std::string_view>& candidates);

// Event-list codec (EventList.cpp).
void readEventList(EventList& list, const Json& j, ReadContext& ctx);
Json writeEventList(const EventList& list, WriteContext& ctx);
void remapEventList(EventList& list, const RefRemap& remap);

namespace detail {

template <class> inline constexpr bool alwaysFalse = false;

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Elem = T; };
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {
    using Elem = T;
    static constexpr size_t size = N;
};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Elem = T; };
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Mapped = V;
};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {
    using Key = K;
    using Mapped = V;
};
template <class T> struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q> struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {
    using Elem = T;
    static constexpr int size = L;
};

template <class T>
concept HasCustomRead = requires(T& v, const Json& j, ReadContext& ctx) {
    FieldCodec<T>::read(v, j, ctx);
};
template <class T>
concept HasCustomRemap = requires(T& v, const RefRemap& r) {
    FieldCodec<T>::remap(v, r);
};

template <class T> constexpr bool isRecord() {
    return boost::describe::has_describe_members<T>::value && !std::is_base_of_v<Component, T>;
}

template <class T>
using DataMembers =
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

template <class T> std::vector<std::string_view> memberNames() {
    std::vector<std::string_view> names;
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) { names.push_back(D.name); });
    return names;
}

template <class E> std::vector<std::string_view> enumNames() {
    std::vector<std::string_view> names;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto D) { names.push_back(D.name); });
    return names;
}

// Whether a value of T can hold a reference that a copy must redirect.
template <class T> constexpr bool hasRefs();

template <class T> constexpr bool recordHasRefs() {
    bool any = false;
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
        using Desc = decltype(D);
        using M = std::remove_cvref_t<decltype(std::declval<T&>().*Desc::pointer)>;
        any = any || hasRefs<M>();
    });
    return any;
}

template <class T> constexpr bool hasRefs() {
    if constexpr (HasCustomRead<T>)
        return HasCustomRemap<T>;
    else if constexpr (IsRef<T>::value || std::is_same_v<T, EventList>)
        return true;
    else if constexpr (IsVector<T>::value || IsStdArray<T>::value || IsOptional<T>::value)
        return hasRefs<typename T::value_type>();
    else if constexpr (IsMap<T>::value)
        return hasRefs<typename IsMap<T>::Mapped>();
    else if constexpr (isRecord<T>())
        return recordHasRefs<T>();
    else
        return false;
}

template <class T> std::string typeNameOf() {
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (!std::is_abstract_v<T>) {
            const ComponentType& t = componentTypeOf<T>();
            if (t.registered) return t.name;
        }
    }
    return boost::core::demangle(typeid(T).name());
}

void readIntegerValue(long long& out, long long lo, unsigned long long hi, const Json& j, ReadContext& ctx,
                      bool& ok);
void readFloatValue(double& out, const Json& j, ReadContext& ctx, bool& ok);
void readEnumValue(std::string_view& out, const std::vector<std::string_view>& names, const Json& j,
                   ReadContext& ctx, bool& ok);
bool readComponentRefSpec(const Json& j, ReadContext& ctx, Object*& object, size_t& index);
void reportMissingComponent(ReadContext& ctx, const Json& j, const std::string& typeName);
Json componentRefJson(Json objectRef, size_t index);
void readQuat(glm::quat& q, const Json& j, ReadContext& ctx);
// `normalizedOnRead`: the reader normalises what it reads (object rotations do).
Json writeQuat(const glm::quat& q, bool normalizedOnRead = false);
bool checkArray(const Json& j, size_t minSize, size_t maxSize, ReadContext& ctx, const char* what);

template <class T> void readValue(T& v, const Json& j, ReadContext& ctx);
template <class T> Json writeValue(const T& v, WriteContext& ctx);
template <class T> void remapValue(T& v, const RefRemap& remap);

template <class T> void readRecord(T& v, const Json& j, ReadContext& ctx, std::string_view owner) {
    if (!j.is_object()) {
        ctx.expected("an object", j);
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool found = false;
        boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
            if (!found && key == D.name) {
                found = true;
                ReadContext::Scope s(ctx, key);
                readValue(v.*D.pointer, it.value(), ctx);
            }
        });
        if (!found) {
            ReadContext::Scope s(ctx, key);
            ctx.unknownField(key, owner, memberNames<T>());
        }
    }
}

template <class T> Json writeRecord(const T& v, WriteContext& ctx) {
    Json out = Json::object();
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
        WriteContext::PathScope s(ctx, D.name);
        out[D.name] = writeValue(v.*D.pointer, ctx);
    });
    return out;
}

template <class T> void readValue(T& v, const Json& j, ReadContext& ctx) {
    if constexpr (HasCustomRead<T>) {
        FieldCodec<T>::read(v, j, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            ctx.expected("true or false", j);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            static const std::vector<std::string_view> names = enumNames<T>();
            std::string_view name;
            bool ok = false;
            readEnumValue(name, names, j, ctx, ok);
            if (ok) boost::describe::enum_from_string(name.data(), v);
        } else {
            std::underlying_type_t<T> raw{};
            const size_t before = ctx.errorCount();
            readValue(raw, j, ctx);
            if (ctx.errorCount() == before) v = T(raw);
        }
    } else if constexpr (std::is_integral_v<T>) {
        long long out = 0;
        bool ok = false;
        readIntegerValue(out, (long long)std::numeric_limits<T>::min(),
                         (unsigned long long)std::numeric_limits<T>::max(), j, ctx, ok);
        if (ok) v = T(out);
    } else if constexpr (std::is_floating_point_v<T>) {
        double out = 0;
        bool ok = false;
        readFloatValue(out, j, ctx, ok);
        if (ok) v = T(out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            ctx.expected("a string", j);
    } else if constexpr (std::is_same_v<T, TileRef>) {
        if (j.is_null())
            v = nullptr;
        else if (TileRef t = ctx.resolveTile(j))
            v = t;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if (j.is_null()) {
            v = nullptr;
        } else if constexpr (std::is_same_v<Target, Object>) {
            if (Object* o = ctx.resolveObject(j)) v = o;
        } else {
            static_assert(std::is_base_of_v<Component, Target>, "Ref fields hold objects or components");
            Object* o = nullptr;
            size_t index = 0;
            if (!readComponentRefSpec(j, ctx, o, index)) return;
            size_t k = 0;
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<Target*>(c.get()))
                    if (k++ == index) {
                        v = t;
                        return;
                    }
            reportMissingComponent(ctx, j, typeNameOf<Target>());
        }
    } else if constexpr (IsGlmVec<T>::value) {
        constexpr int n = IsGlmVec<T>::size;
        using E = typename IsGlmVec<T>::Elem;
        const size_t minSize = n >= 3 ? n - 1 : n;
        if (!checkArray(j, minSize, n, ctx, n == 2 ? "[x, y]" : n == 3 ? "[x, y, z]" : "[x, y, z, w]"))
            return;
        T out{};
        if constexpr (n == 4) out[3] = E(1);
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, i);
            readValue(out[int(i)], j[i], ctx);
        }
        v = out;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        readQuat(v, j, ctx);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            ctx.expected("an array", j);
            return;
        }
        using E = typename IsVector<T>::Elem;
        T out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, i);
            E e{};
            readValue(e, j[i], ctx);
            out.push_back(std::move(e));
        }
        v = std::move(out);
    } else if constexpr (IsStdArray<T>::value) {
        constexpr size_t n = IsStdArray<T>::size;
        if (!j.is_array() || j.size() != n) {
            ctx.expected("an array of " + std::to_string(n), j);
            return;
        }
        for (size_t i = 0; i < n; ++i) {
            ReadContext::Scope s(ctx, i);
            readValue(v[i], j[i], ctx);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            v.reset();
        } else {
            typename IsOptional<T>::Elem e{};
            if (v) e = *v;
            readValue(e, j, ctx);
            v = std::move(e);
        }
    } else if constexpr (IsMap<T>::value) {
        using K = typename IsMap<T>::Key;
        using V = typename IsMap<T>::Mapped;
        T out;
        if constexpr (std::is_same_v<K, std::string>) {
            if (!j.is_object()) {
                ctx.expected("an object", j);
                return;
            }
            for (auto it = j.begin(); it != j.end(); ++it) {
                ReadContext::Scope s(ctx, it.key());
                V value{};
                readValue(value, it.value(), ctx);
                out.emplace(it.key(), std::move(value));
            }
        } else {
            if (!j.is_array()) {
                ctx.expected("an array of [key, value]", j);
                return;
            }
            for (size_t i = 0; i < j.size(); ++i) {
                ReadContext::Scope s(ctx, i);
                const Json& e = j[i];
                if (!e.is_array() || e.size() != 2) {
                    ctx.expected("[key, value]", e);
                    continue;
                }
                K key{};
                V value{};
                {
                    ReadContext::Scope k(ctx, size_t(0));
                    readValue(key, e[0], ctx);
                }
                {
                    ReadContext::Scope k(ctx, size_t(1));
                    readValue(value, e[1], ctx);
                }
                if (!out.emplace(std::move(key), std::move(value)).second) ctx.error("the same key twice");
            }
        }
        v = std::move(out);
    } else if constexpr (std::is_same_v<T, EventList>) {
        readEventList(v, j, ctx);
    } else if constexpr (isRecord<T>()) {
        static const std::string owner = typeNameOf<T>();
        readRecord(v, j, ctx, owner);
    } else {
        static_assert(alwaysFalse<T>, "no scene-file codec for this field type: describe it, or specialise "
                                      "tvx::FieldCodec<T> (platform/Reflection.h)");
    }
}

template <class T> Json writeValue(const T& v, WriteContext& ctx) {
    if constexpr (HasCustomRead<T>) {
        return FieldCodec<T>::write(v, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            if (const char* name = boost::describe::enum_to_string(v, nullptr)) return name;
            ctx.error("the value " + std::to_string(std::underlying_type_t<T>(v)) + " has no name in " +
                      typeNameOf<T>());
            return nullptr;
        } else {
            return std::underlying_type_t<T>(v);
        }
    } else if constexpr (std::is_integral_v<T>) {
        return v;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) ctx.error("not a finite number");
        if constexpr (std::is_same_v<T, float>)
            return jsonFloat(v);
        else
            return double(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, TileRef>) {
        if (!v) return nullptr;
        if (Tiles::find(v->name) != v) ctx.error("the tile \"" + v->name + "\" is not a defined tile");
        return v->name;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        auto* target = v.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<Target, Object>) {
            return ctx.objectRef(target);
        } else {
            const Object& o = target->object();
            size_t index = 0;
            for (auto& c : o.components()) {
                if (c.get() == target) break;
                if (dynamic_cast<const Target*>(c.get())) ++index;
            }
            return componentRefJson(ctx.objectRef(&o), index);
        }
    } else if constexpr (IsGlmVec<T>::value) {
        Json out = Json::array();
        for (int i = 0; i < IsGlmVec<T>::size; ++i)
            out.push_back(writeValue(v[i], ctx));
        return out;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return writeQuat(v);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Json out = Json::array();
        size_t i = 0;
        for (const auto& e : v) {
            WriteContext::PathScope s(ctx, i++);
            out.push_back(writeValue<std::remove_cvref_t<typename T::value_type>>(e, ctx));
        }
        return out;
    } else if constexpr (IsOptional<T>::value) {
        if (!v) return nullptr;
        return writeValue(*v, ctx);
    } else if constexpr (IsMap<T>::value) {
        using K = typename IsMap<T>::Key;
        if constexpr (std::is_same_v<K, std::string>) {
            Json out = Json::object();
            for (const auto& [key, value] : v) {
                WriteContext::PathScope s(ctx, key);
                out[key] = writeValue(value, ctx);
            }
            return out;
        } else {
            // Sorted by key, so an unordered map still writes the same bytes each time.
            std::vector<Json> pairs;
            pairs.reserve(v.size());
            for (const auto& [key, value] : v)
                pairs.push_back(Json::array({writeValue(key, ctx), writeValue(value, ctx)}));
            std::sort(pairs.begin(), pairs.end(), [](const Json& a, const Json& b) { return a[0] < b[0]; });
            return Json(std::move(pairs));
        }
    } else if constexpr (std::is_same_v<T, EventList>) {
        return writeEventList(v, ctx);
    } else if constexpr (isRecord<T>()) {
        return writeRecord(v, ctx);
    } else {
        static_assert(alwaysFalse<T>, "no scene-file codec for this field type: describe it, or specialise "
                                      "tvx::FieldCodec<T> (platform/Reflection.h)");
    }
}

template <class T> void remapValue(T& v, const RefRemap& remap) {
    if constexpr (!hasRefs<T>()) {
        (void)v;
        (void)remap;
    } else if constexpr (HasCustomRead<T>) {
        FieldCodec<T>::remap(v, remap);
    } else if constexpr (IsRef<T>::value) {
        remap.remap(v);
    } else if constexpr (std::is_same_v<T, EventList>) {
        remapEventList(v, remap);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        for (auto& e : v)
            remapValue(e, remap);
    } else if constexpr (IsOptional<T>::value) {
        if (v) remapValue(*v, remap);
    } else if constexpr (IsMap<T>::value) {
        for (auto& [key, value] : v)
            remapValue(value, remap);
    } else if constexpr (isRecord<T>()) {
        boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) { remapValue(v.*D.pointer, remap); });
    }
}

// The keys a component entry uses for itself; no field may take them.
inline bool isReservedComponentKey(std::string_view key) {
    return key == "type" || key == "enabled";
}

// Reads every field named in `j` except the reserved keys and `extraKeys`.
template <class T>
void readFieldsExcept(T& self, const Json& j, ReadContext& ctx,
                      std::initializer_list<std::string_view> extraKeys) {
    if (!j.is_object()) {
        ctx.expected("an object", j);
        return;
    }
    const std::string& owner = componentTypeOf<T>().name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (isReservedComponentKey(key) ||
            std::find(extraKeys.begin(), extraKeys.end(), std::string_view(key)) != extraKeys.end())
            continue;
        bool found = false;
        boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
            if (!found && key == D.name) {
                found = true;
                ReadContext::Scope s(ctx, key);
                readValue(self.*D.pointer, it.value(), ctx);
            }
        });
        if (!found) {
            ReadContext::Scope s(ctx, key);
            auto names = memberNames<T>();
            names.insert(names.end(), extraKeys.begin(), extraKeys.end());
            ctx.unknownField(key, owner, names);
        }
    }
}

// Every field of a default-made T, to leave unchanged fields out of files.
template <class T> const Json& defaultFieldsOf() {
    static const Json defaults = [] {
        std::unique_ptr<T> d(new T());
        WriteContext ctx;
        return writeRecord(*d, ctx);
    }();
    return defaults;
}

template <class T> void copyFieldsOf(const Component& from, Component& to) {
    const T& a = static_cast<const T&>(from);
    T& b = static_cast<T&>(to);
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) { b.*D.pointer = a.*D.pointer; });
}

template <class T> void remapRefsOf(Component& c, const RefRemap& remap) {
    if constexpr (recordHasRefs<T>()) {
        T& self = static_cast<T&>(c);
        boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) { remapValue(self.*D.pointer, remap); });
    } else {
        (void)c;
        (void)remap;
    }
}

template <class T> void readFieldsOf(Component& c, const Json& j, ReadContext& ctx) {
    readFieldsExcept(static_cast<T&>(c), j, ctx, {});
}

// Writes the fields that differ from a default-made T.
template <class T> void writeFieldsOf(const Component& c, Json& j, WriteContext& ctx) {
    const T& self = static_cast<const T&>(c);
    const Json& defaults = defaultFieldsOf<T>();
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
        WriteContext::PathScope s(ctx, D.name);
        Json value = writeValue(self.*D.pointer, ctx);
        auto it = defaults.find(D.name);
        if (it == defaults.end() || *it != value) j[D.name] = std::move(value);
    });
}

void addComponentType(ComponentType& type);

} // namespace detail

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
    t.copyFields = &detail::copyFieldsOf<T>;
    t.remapRefs = &detail::remapRefsOf<T>;
    t.readFields = &detail::readFieldsOf<T>;
    t.writeFields = &detail::writeFieldsOf<T>;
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
