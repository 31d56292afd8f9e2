/*
 * Converts maps to and from JSON, choosing the shape at compile time from the key type. Reading
 * collects entries in a local map and moves it into the field at the end, so JSON of the wrong
 * shape leaves the old map alone, while a good one replaces it whole rather than merging. The
 * FieldCodec specialisations at the end only inherit this, which gives ordered and unordered maps
 * the same format.
 */
#pragma once
// Maps: an object for string keys, else an array of [key, value] pairs sorted
// by key (so an unordered map writes the same bytes each time).
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/FieldCodec.h"
#include "platform/reflect/JsonAccess.h"

namespace tvx {

namespace detail {

template <class Map> struct MapCodec {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;

    static void read(Map& v, const Json& j, ReadContext& ctx) {
        Map out;
        if constexpr (std::is_same_v<K, std::string>) {
            if (!isObject(j)) {
                ctx.expected("an object", j);
                return;
            }
            forEachMember(j, [&](const std::string& key, const Json& e) {
                ReadContext::Scope s(ctx, key);
                V value{};
                readValue(value, e, ctx);
                out.emplace(key, std::move(value));
            });
        } else {
            if (!isArray(j)) {
                ctx.expected("an array of [key, value]", j);
                return;
            }
            for (size_t i = 0; i < arraySize(j); ++i) {
                ReadContext::Scope s(ctx, i);
                const Json& e = element(j, i);
                // A malformed pair is reported and dropped; the pairs after it are still read.
                if (!isArray(e) || arraySize(e) != 2) {
                    ctx.expected("[key, value]", e);
                    continue;
                }
                K key{};
                V value{};
                {
                    // The inner scopes add the place within the pair, so a bad value in the third
                    // pair is reported under 2, then 1. The braces close the key's scope before
                    // the value's opens.
                    ReadContext::Scope k(ctx, size_t(0));
                    readValue(key, element(e, 0), ctx);
                }
                {
                    ReadContext::Scope k(ctx, size_t(1));
                    readValue(value, element(e, 1), ctx);
                }
                // emplace does not overwrite, so of two pairs with equal keys the first stays.
                if (!out.emplace(std::move(key), std::move(value)).second) ctx.error("the same key twice");
            }
        }
        v = std::move(out);
    }

    static void write(const Map& v, Json& out, WriteContext& ctx) {
        if constexpr (std::is_same_v<K, std::string>) {
            setObject(out);
            for (const auto& [key, value] : v) {
                WriteContext::PathScope s(ctx, key);
                writeValue(value, member(out, key), ctx);
            }
        } else {
            setArray(out);
            for (const auto& [key, value] : v) {
                // This reference holds only until the next append to out, which may move the
                // elements, so the pair is completed first.
                Json& pair = appendElement(out);
                setArray(pair);
                writeValue(key, appendElement(pair), ctx);
                writeValue(value, appendElement(pair), ctx);
            }
            sortPairsByKey(out);
        }
    }

    // Keys are const inside a map, so only the values are remapped.
    static void remap(Map& v, const RefRemap& remap) requires HasFieldRefs<V> {
        for (auto& [key, value] : v)
            remapValue(value, remap);
    }
};

} // namespace detail

template <class K, class V, class C, class A>
struct FieldCodec<std::map<K, V, C, A>> : detail::MapCodec<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct FieldCodec<std::unordered_map<K, V, H, E, A>> : detail::MapCodec<std::unordered_map<K, V, H, E, A>> {};

} // namespace tvx
