#pragma once
// Writing a change back into a JSON document people wrote and keep in version
// control: the document's own text stays wherever the change does not reach
// (its layout, its order of members, values it spells out that a writer would
// leave to their defaults), and only what changed is written anew.
//
// The change is given as two values in the writer's form, `before` and
// `after`: the document read and written out before the edit and after it.
// Where they differ, the document's text is changed member by member; where
// they agree it is kept byte for byte.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tvx {

// Where a value lies in a document's text.
struct JsonSpan {
    size_t begin = 0, end = 0; // the value's text, end one past its last byte
    char kind = 'v';           // '{' an object, '[' an array, 'v' anything else
    struct Member;
    std::vector<Member> members;    // an object's, in the text's order
    std::vector<JsonSpan> elements; // an array's
};
struct JsonSpan::Member {
    std::string key;
    size_t keyBegin = 0;
    JsonSpan value;
};

// The spans of a document already known to be valid JSON (it has been parsed).
JsonSpan scanJson(std::string_view text);

// The text of the value at `span` with the change from `before` to `after`
// made in it. A member that `after` drops is taken out, one it adds goes at the
// end, an array whose length changed is written anew; an object that holds
// `opaqueKey` (a prefab instance, whose text is not the written form's shape)
// is written anew in full when it changed at all.
//
// A member the text spells out whose new value may be what leaving it out gives
// (a list emptied again, a reference cleared) is asked about: `leftOut` gets
// the text without that member (`cut` begin and end) and where the value lies
// below `span` (a JSON pointer), and says whether the document read without it
// holds `after`'s value there; then the member is taken out instead.
struct JsonCut {
    size_t begin = 0, end = 0;
};
using JsonLeftOut = std::function<bool(JsonCut cut, const nlohmann::ordered_json::json_pointer& where,
                                       const nlohmann::ordered_json& value)>;
std::string
mergeJsonText(std::string_view text, const JsonSpan& span, const nlohmann::ordered_json& before,
              const nlohmann::ordered_json& after, std::string_view opaqueKey,
              const JsonLeftOut& leftOut = {},
              const nlohmann::ordered_json::json_pointer& where = nlohmann::ordered_json::json_pointer());

// A value written where `at` lies in `text`: pretty, indented as that line is.
std::string jsonTextAt(const nlohmann::ordered_json& value, std::string_view text, size_t at);

// An array's text with new elements: each is an original element (its index
// into `list.elements`, its text given) or a new one (index -1, its value
// written as the list's other elements are indented), in order.
struct JsonListItem {
    int original = -1;
    std::string text;
    nlohmann::ordered_json value;
};
std::string rebuildJsonList(std::string_view text, const JsonSpan& list,
                            const std::vector<JsonListItem>& items);

} // namespace tvx
