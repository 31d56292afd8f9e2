#pragma once
// Enumerations. A described enumeration (BOOST_DESCRIBE_ENUM) is written by the
// enumerator's name ("_new"); any other is its underlying integer. A described
// one is read from its name or from its number (1 for "_new"): level data made
// by other tools stores enumerations as integers. Anything else is an error
// that lists the values.
//
// Reading goes through one table of names and values per type, so what a file
// may give for an enumerator is decided in one place (EnumCodec.cpp).
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/FieldCodec.h"
#include "platform/reflect/ScalarCodec.h"

namespace tvx {

namespace detail {

struct Enumerator {
    std::string_view name;
    long long value;
};

template <class E> const std::vector<Enumerator>& enumerators() {
    static const std::vector<Enumerator> table = [] {
        std::vector<Enumerator> t;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
            t.push_back({D.name, (long long)D.value});
        });
        return t;
    }();
    return table;
}

// Sets `ok` and `out` to the value of the enumerator `j` names or numbers;
// complains otherwise ("7 is not a value of Mode (0 idle, 1 _new, 2 fastRun)").
void readEnumerator(long long& out, const std::vector<Enumerator>& table, const std::type_info& type,
                    const Json& j, ReadContext& ctx, bool& ok);
// "the value 7 has no name in Kind".
void reportNamelessValue(const std::string& value, const std::type_info& type, WriteContext& ctx);

} // namespace detail

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    using Raw = std::underlying_type_t<T>;
    static constexpr bool kNamed = boost::describe::has_describe_enumerators<T>::value;

    static void read(T& v, const Json& j, ReadContext& ctx) {
        if constexpr (kNamed) {
            long long out = 0;
            bool ok = false;
            detail::readEnumerator(out, detail::enumerators<T>(), typeid(T), j, ctx, ok);
            if (ok) v = T(out);
        } else {
            Raw raw{};
            const size_t before = ctx.errorCount();
            readValue(raw, j, ctx);
            if (ctx.errorCount() == before) v = T(raw);
        }
    }
    static void write(const T& v, Json& out, WriteContext& ctx) {
        if constexpr (kNamed) {
            if (const char* name = boost::describe::enum_to_string(v, nullptr))
                detail::setString(out, name);
            else
                detail::reportNamelessValue(std::to_string(Raw(v)), typeid(T), ctx);
        } else {
            writeValue(Raw(v), out, ctx);
        }
    }
};

} // namespace tvx
