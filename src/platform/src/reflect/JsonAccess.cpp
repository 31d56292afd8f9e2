/*
 * Wraps the JSON library's checks, reads and writes in plain functions. Where a caller supplies
 * code, it passes a function pointer and a void* that is handed back to it untouched, so the
 * callback must know the real type behind it.
 */
#include "platform/reflect/JsonAccess.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/FieldContext.h"

namespace tvx::detail {

bool isNull(const Json& j) {
    return j.is_null();
}

bool isArray(const Json& j) {
    return j.is_array();
}

bool isObject(const Json& j) {
    return j.is_object();
}

size_t arraySize(const Json& j) {
    return j.size();
}

// The index is not checked, so it must be below arraySize(j).
const Json& element(const Json& j, size_t i) {
    return j[i];
}

void forEachMemberImpl(const Json& j, void* f, void (*call)(void*, const std::string&, const Json&)) {
    for (auto it = j.begin(); it != j.end(); ++it)
        call(f, it.key(), it.value());
}

void setNull(Json& out) {
    out = nullptr;
}

void setBool(Json& out, bool v) {
    out = v;
}

void setInteger(Json& out, long long v) {
    out = v;
}

void setUnsigned(Json& out, unsigned long long v) {
    out = v;
}

void setDouble(Json& out, double v) {
    out = v;
}

// Goes through jsonFloat, so 0.1f is stored as 0.1 and a value that is not finite as null.
void setFloat(Json& out, float v) {
    out = jsonFloat(v);
}

void setString(Json& out, std::string_view v) {
    out = v;
}

void setArray(Json& out) {
    out = Json::array();
}

void setObject(Json& out) {
    out = Json::object();
}

// The new element starts as null for the caller to fill. The next append may move the elements, so
// the reference must not be kept beyond it.
Json& appendElement(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

// A missing key is added with a null value.
Json& member(Json& object, std::string_view key) {
    return object[std::string(key)];
}

void sortPairsByKey(Json& pairs) {
    auto& list = pairs.get_ref<Json::array_t&>();
    // Each element must be an array with its key first. Pairs with equal keys may end up in either
    // order.
    std::sort(list.begin(), list.end(), [](const Json& a, const Json& b) { return a[0] < b[0]; });
}

void writeUnlessDefaultImpl(Json& object, std::string_view key, const Json& defaults, void* f,
                            void (*call)(void*, Json&)) {
    Json value;
    call(f, value);
    auto it = defaults.find(key);
    // A key absent from defaults is always written.
    if (it == defaults.end() || *it != value) object[std::string(key)] = std::move(value);
}

// Each call builds another document that is never freed, so callers should keep the returned
// reference.
const Json& keepDocumentImpl(void* f, void (*call)(void*, Json&)) {
    // Kept for the whole process, like the type records the documents belong to.
    Json* doc = new Json();
    call(f, *doc);
    return *doc;
}

} // namespace tvx::detail
