/*
 * Reads, writes and remaps list-like containers by handing each element to its own codec. For
 * vectors and arrays a path scope is opened per element, so a complaint can name the index it came
 * from. The two share one writer but read differently: a vector is rebuilt from fresh elements and
 * replaced at the end, while an array is filled in place.
 */
#pragma once
// Lists.
//   std::vector     an array of any length
//   std::array      an array of exactly its size
//   std::optional   the value, or null for none
#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/reflect/JsonAccess.h"

namespace tvx {

namespace detail {
template <class List> void writeElements(const List& v, Json& out, WriteContext& ctx) {
    // Set before the loop so that an empty list is written as [] and not left null.
    setArray(out);
    size_t i = 0;
    for (const auto& e : v) {
        WriteContext::PathScope s(ctx, i++);
        // By the element type, so std::vector<bool>'s proxies write as bool.
        writeValue<std::remove_cvref_t<typename List::value_type>>(e, appendElement(out), ctx);
    }
}
} // namespace detail

template <class E, class A> struct FieldCodec<std::vector<E, A>> {
    using T = std::vector<E, A>;
    static void read(T& v, const Json& j, ReadContext& ctx) {
        if (!detail::isArray(j)) {
            ctx.expected("an array", j);
            return;
        }
        const size_t n = detail::arraySize(j);
        T out;
        out.reserve(n);
        // An element that draws a complaint still takes its place, so later elements keep their
        // JSON index.
        for (size_t i = 0; i < n; ++i) {
            ReadContext::Scope s(ctx, i);
            E e{};
            readValue(e, detail::element(j, i), ctx);
            out.push_back(std::move(e));
        }
        v = std::move(out);
    }
    static void write(const T& v, Json& out, WriteContext& ctx) { detail::writeElements(v, out, ctx); }
    static void remap(T& v, const RefRemap& remap) requires HasFieldRefs<E> {
        for (auto& e : v)
            remapValue(e, remap);
    }
};

template <class E, size_t N> struct FieldCodec<std::array<E, N>> {
    using T = std::array<E, N>;
    static void read(T& v, const Json& j, ReadContext& ctx) {
        // The length is checked before anything is touched: two elements for an N of 3 leave all
        // three old values as they were.
        if (!detail::isArray(j) || detail::arraySize(j) != N) {
            ctx.expected("an array of " + std::to_string(N), j);
            return;
        }
        for (size_t i = 0; i < N; ++i) {
            ReadContext::Scope s(ctx, i);
            readValue(v[i], detail::element(j, i), ctx);
        }
    }
    static void write(const T& v, Json& out, WriteContext& ctx) { detail::writeElements(v, out, ctx); }
    static void remap(T& v, const RefRemap& remap) requires HasFieldRefs<E> {
        for (auto& e : v)
            remapValue(e, remap);
    }
};

template <class E> struct FieldCodec<std::optional<E>> {
    using T = std::optional<E>;
    static void read(T& v, const Json& j, ReadContext& ctx) {
        if (detail::isNull(j)) {
            v.reset();
            return;
        }
        E e{};
        // Starts from the present value, so a record that gives only some members keeps the
        // others.
        if (v) e = *v;
        readValue(e, j, ctx);
        v = std::move(e);
    }
    static void write(const T& v, Json& out, WriteContext& ctx) {
        // None writes nothing, which leaves a slot fresh from appendElement as null.
        if (v) writeValue(*v, out, ctx);
    }
    static void remap(T& v, const RefRemap& remap) requires HasFieldRefs<E> {
        if (v) remapValue(*v, remap);
    }
};

} // namespace tvx
