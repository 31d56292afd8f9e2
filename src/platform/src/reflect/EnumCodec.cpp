/*
 * Matches a JSON value against a table of enumerators and words the errors for values that do not
 * fit. readEnumerator looks the value up by name or number; on a miss it reports the accepted
 * entries through the context, and the caller learns the outcome from ok.
 */
#include "platform/reflect/EnumCodec.h"

#include <nlohmann/json.hpp>

#include "platform/reflect/ReferenceCodec.h"
#include "reflect/MessageText.h"

namespace tvx::detail {

namespace {

// Files may give an enumerator by name or by the number it stands for.
const Enumerator* findEnumerator(const std::vector<Enumerator>& table, const Json& j) {
    for (const Enumerator& e : table) {
        // Unsigned is tested first because the library also counts unsigned values as integers.
        // The sign check keeps -1, which casts to the largest unsigned value, from matching that
        // huge number. A float such as 1.0 matches nothing.
        if (j.is_string() ? j.get_ref<const std::string&>() == e.name
            : j.is_number_unsigned()
                ? e.value >= 0 && j.get<unsigned long long>() == (unsigned long long)e.value
            : j.is_number_integer() ? j.get<long long>() == e.value
                                    : false)
            return &e;
    }
    return nullptr;
}

// "repeatOptions" for Tolvex::repeatOptions: designers know the type by its own name.
std::string shortName(const std::type_info& type) {
    std::string name = typeName(type);
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace

void readEnumerator(long long& out, const std::vector<Enumerator>& table, const std::type_info& type,
                    const Json& j, ReadContext& ctx, bool& ok) {
    if (const Enumerator* e = findEnumerator(table, j)) {
        out = e->value;
        ok = true;
        return;
    }
    // out keeps its earlier value on failure.
    ok = false;
    std::vector<std::string_view> names;
    std::string list;
    for (const Enumerator& e : table) {
        names.push_back(e.name);
        if (!list.empty()) list += ", ";
        list += std::to_string(e.value) + " " + std::string(e.name);
    }
    std::string msg = (j.is_string() ? inQuotes(j.get_ref<const std::string&>()) : describeJson(j)) +
                      " is not a value of " + shortName(type) + " (" + list + ")";
    // Only a misspelt name gets a suggestion; a wrong number has just the list to go by.
    if (j.is_string()) {
        std::string guess = closestMatch(j.get_ref<const std::string&>(), names);
        if (!guess.empty()) msg += "; did you mean " + inQuotes(guess) + "?";
    }
    ctx.error(msg);
}

void reportNamelessValue(const std::string& value, const std::type_info& type, WriteContext& ctx) {
    ctx.error("the value " + value + " has no name in " + typeName(type));
}

} // namespace tvx::detail
