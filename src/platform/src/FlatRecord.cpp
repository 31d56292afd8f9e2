/*
 * Fills a caller's list of named strings from the top level of a JSON object. Parsing is left to
 * parseJsonText; each field is then looked up by name, and members that no field names are
 * ignored.
 */
#include "platform/FlatRecord.h"

#include "platform/JsonParse.h"

namespace tvx {

namespace {
std::string kindOf(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "a number";
    }
}
} // namespace

// An absent member leaves its target untouched, so defaults set beforehand survive. A member of
// another type is appended to `notStrings` and the result is still true, so callers must check
// that list too.
bool readFlatStrings(std::string_view text, std::span<const FlatField> fields, std::string& problem,
                     std::vector<std::string>& notStrings) {
    std::optional<nlohmann::json> doc = parseJsonText(text, problem);
    if (!doc) return false;
    if (!doc->is_object()) {
        problem = "expected an object, got " + kindOf(*doc);
        return false;
    }
    for (const FlatField& f : fields) {
        // find() compares names byte for byte, so "SDK_KEY" never fills sdk_key.
        const auto it = doc->find(f.name);
        if (it == doc->end()) continue;
        if (it->is_string())
            *f.value = it->get<std::string>();
        else
            notStrings.emplace_back(f.name);
    }
    return true;
}

} // namespace tvx
