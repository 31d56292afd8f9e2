#pragma once
// Described structs (BOOST_DESCRIBE_STRUCT / _CLASS, not components): an object
// by member name; members left out keep their values, an unknown name is a
// complaint with a guess. The walk over a type's described members lives here
// alone; components use it too (platform/Reflection.h).
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/reflect/JsonAccess.h"
#include "platform/reflect/ReferenceCodec.h"

namespace tvx {

namespace detail {

template <class T>
using DataMembers =
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

template <class T> std::vector<std::string_view> memberNames() {
    std::vector<std::string_view> names;
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) { names.push_back(D.name); });
    return names;
}

template <class T> constexpr bool isRecord() {
    return boost::describe::has_describe_members<T>::value && !std::is_base_of_v<Component, T>;
}

template <class T> constexpr bool recordHasRefs() {
    bool any = false;
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
        using M = std::remove_cvref_t<decltype(std::declval<T&>().*decltype(D)::pointer)>;
        any = any || HasFieldRefs<M>;
    });
    return any;
}

// Reads every member of `j` into the field of that name, skipping `skipped`
// (a component's own keys); any other name is reported as unknown to `owner`,
// with a guess among the fields and `extraNames`.
template <class T>
void readMembers(T& v, const Json& j, ReadContext& ctx, std::string_view owner,
                 bool (*skipped)(std::string_view), std::initializer_list<std::string_view> extraNames) {
    if (!isObject(j)) {
        ctx.expected("an object", j);
        return;
    }
    forEachMember(j, [&](const std::string& key, const Json& value) {
        if (skipped && skipped(key)) return;
        if (std::find(extraNames.begin(), extraNames.end(), std::string_view(key)) != extraNames.end())
            return;
        bool found = false;
        boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
            if (!found && key == D.name) {
                found = true;
                ReadContext::Scope s(ctx, key);
                readValue(v.*D.pointer, value, ctx);
            }
        });
        if (!found) {
            ReadContext::Scope s(ctx, key);
            auto names = memberNames<T>();
            names.insert(names.end(), extraNames.begin(), extraNames.end());
            ctx.unknownField(key, owner, names);
        }
    });
}

template <class T> void writeMembers(const T& v, Json& out, WriteContext& ctx) {
    setObject(out);
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
        WriteContext::PathScope s(ctx, D.name);
        writeValue(v.*D.pointer, member(out, D.name), ctx);
    });
}

// Writes into `out` the members that differ from the same members of `defaults`.
template <class T> void writeChangedMembers(const T& v, const Json& defaults, Json& out, WriteContext& ctx) {
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) {
        WriteContext::PathScope s(ctx, D.name);
        writeUnlessDefault(out, D.name, defaults, [&](Json& slot) { writeValue(v.*D.pointer, slot, ctx); });
    });
}

template <class T> void copyMembers(const T& from, T& to) {
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) { to.*D.pointer = from.*D.pointer; });
}

template <class T> void remapMembers(T& v, const RefRemap& remap) {
    boost::mp11::mp_for_each<DataMembers<T>>([&](auto D) { remapValue(v.*D.pointer, remap); });
}

} // namespace detail

template <class T>
requires(detail::isRecord<T>()) struct FieldCodec<T> {
    static void read(T& v, const Json& j, ReadContext& ctx) {
        static const std::string owner = detail::typeNameOf<T>();
        detail::readMembers(v, j, ctx, owner, nullptr, {});
    }
    static void write(const T& v, Json& out, WriteContext& ctx) { detail::writeMembers(v, out, ctx); }
    static void remap(T& v, const RefRemap& remap) requires(detail::recordHasRefs<T>()) {
        detail::remapMembers(v, remap);
    }
};

} // namespace tvx
