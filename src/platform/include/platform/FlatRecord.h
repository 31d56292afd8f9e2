#pragma once
// Filling a record of strings from a flat JSON object that comes from outside
// (a downloaded document). Members are matched by their exact name, in any
// order; a missing member leaves its field as it was; other members are
// ignored; a member whose value is not a string leaves its field as it was and
// is named in `notStrings`. Text that is not a JSON object fills nothing.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

namespace tvx {

struct FlatField {
    std::string_view name;
    std::string* value;
};

// False (with `problem` set and no field touched) when the text is not a JSON
// object: "parse error at line L, column C: ..." or "expected an object, got an array".
bool readFlatStrings(std::string_view text, std::span<const FlatField> fields, std::string& problem,
                     std::vector<std::string>& notStrings);

// The same for a described struct of std::string members, by their names.
template <class T>
bool readFlatRecord(std::string_view text, T& record, std::string& problem,
                    std::vector<std::string>& notStrings) {
    std::vector<FlatField> fields;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto m) {
        fields.push_back({m.name, &(record.*m.pointer)});
    });
    return readFlatStrings(text, fields, problem, notStrings);
}

} // namespace tvx
