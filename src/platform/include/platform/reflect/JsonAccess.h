#pragma once
// The few JSON operations the field codecs need, out of line, so the codec
// headers (which every component registration includes) see only the JSON
// library's forward declarations, not its 25,000 lines.
//
// Engine internals: the game includes platform/Reflection.h, never this.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace tvx {

using Json = nlohmann::json;

namespace detail {

bool isNull(const Json& j);
bool isArray(const Json& j);
bool isObject(const Json& j);
size_t arraySize(const Json& j);
const Json& element(const Json& j, size_t i);

// Calls f(key, value) for each member of an object, in the document's order.
void forEachMemberImpl(const Json& j, void* f, void (*call)(void*, const std::string&, const Json&));
template <class F> void forEachMember(const Json& j, F&& f) {
    using Fn = std::remove_reference_t<F>;
    forEachMemberImpl(j, &f, [](void* p, const std::string& key, const Json& value) {
        (*static_cast<Fn*>(p))(key, value);
    });
}

void setNull(Json& out);
void setBool(Json& out, bool v);
void setInteger(Json& out, long long v);
void setUnsigned(Json& out, unsigned long long v);
void setDouble(Json& out, double v);
// As jsonFloat: the shortest decimal that reads back to the same float.
void setFloat(Json& out, float v);
void setString(Json& out, std::string_view v);
void setArray(Json& out);
void setObject(Json& out);
// A new null element at the end of an array / the member `key` of an object.
Json& appendElement(Json& array);
Json& member(Json& object, std::string_view key);
// An array of [key, value] arrays in key order, so an unordered map still
// writes the same bytes each time.
void sortPairsByKey(Json& pairs);

// Writes a member through `write` unless it equals the same member of
// `defaults` (then leaves it out).
void writeUnlessDefaultImpl(Json& object, std::string_view key, const Json& defaults, void* f,
                            void (*call)(void*, Json&));
template <class F> void writeUnlessDefault(Json& object, std::string_view key, const Json& defaults, F&& f) {
    using Fn = std::remove_reference_t<F>;
    writeUnlessDefaultImpl(object, key, defaults, &f,
                           [](void* p, Json& out) { (*static_cast<Fn*>(p))(out); });
}
// A document written once through `write` and kept for the whole process.
const Json& keepDocumentImpl(void* f, void (*call)(void*, Json&));
template <class F> const Json& keepDocument(F&& f) {
    using Fn = std::remove_reference_t<F>;
    return keepDocumentImpl(&f, [](void* p, Json& out) { (*static_cast<Fn*>(p))(out); });
}

} // namespace detail
} // namespace tvx
