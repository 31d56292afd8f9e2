#include "platform/reflect/EnumCodec.h"

#include <nlohmann/json.hpp>

#include "platform/reflect/ReferenceCodec.h"
#include "reflect/MessageText.h"

namespace tvx::detail {

void readEnumerator(long long& out, const std::vector<Enumerator>& table, const Json& j, ReadContext& ctx,
                    bool& ok) {
    ok = false;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (const Enumerator& e : table)
            if (e.name == s) {
                out = e.value;
                ok = true;
                return;
            }
    }
    std::vector<std::string_view> names;
    std::string list;
    for (const Enumerator& e : table) {
        names.push_back(e.name);
        if (!list.empty()) list += ", ";
        list += inQuotes(e.name);
    }
    std::string msg = "expected one of " + list + ", got " +
                      (j.is_string() ? inQuotes(j.get_ref<const std::string&>()) : describeJson(j));
    if (j.is_string()) {
        std::string guess = closestMatch(j.get_ref<const std::string&>(), names);
        if (!guess.empty()) msg += " (did you mean " + inQuotes(guess) + "?)";
    }
    ctx.error(msg);
}

void reportNamelessValue(const std::string& value, const std::type_info& type, WriteContext& ctx) {
    ctx.error("the value " + value + " has no name in " + typeName(type));
}

} // namespace tvx::detail
