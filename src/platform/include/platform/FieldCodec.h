#pragma once
// How one type of field is read from and written to scene, prefab and world
// files: FieldCodec<T>. Each family of field types has its codec in its own
// header under platform/reflect/ (numbers, enumerations, vectors and rotations,
// lists, maps, references, event lists, described structs); platform/Reflection.h
// includes them all. A type of the game's own gets one by specialising
//
//   template <> struct tvx::FieldCodec<T> {
//       static void read(T& v, const Json& j, ReadContext& ctx);
//       static void write(const T& v, Json& out, WriteContext& ctx); // out is null on entry
//       static void remap(T& v, const RefRemap& remap);              // only when T holds references
//   };
//
// and may hand the work on to readValue / writeValue for the values it holds.
#include <type_traits>

#include "platform/FieldContext.h"

namespace tvx {

class RefRemap;

template <class T> struct FieldCodec {};

template <class T>
concept HasFieldCodec = requires(T& v, const T& c, const Json& j, Json& out, ReadContext& r,
                                 WriteContext& w) {
    FieldCodec<T>::read(v, j, r);
    FieldCodec<T>::write(c, out, w);
};
// Whether a value of T can hold a reference that a copy must redirect.
template <class T>
concept HasFieldRefs = requires(T& v, const RefRemap& r) {
    FieldCodec<T>::remap(v, r);
};

namespace detail {
template <class> inline constexpr bool alwaysFalse = false;
}

// Reads `j` into `v`. On a complaint (reported to ctx) a plain value is left as
// it was; a list, map or struct keeps what could be read.
template <class T> void readValue(T& v, const Json& j, ReadContext& ctx) {
    if constexpr (HasFieldCodec<T>)
        FieldCodec<T>::read(v, j, ctx);
    else
        static_assert(detail::alwaysFalse<T>, "no scene-file codec for this field type: describe it, or "
                                              "specialise tvx::FieldCodec<T> (platform/Reflection.h)");
}

// Writes `v` into `out` (a null value on entry).
template <class T> void writeValue(const T& v, Json& out, WriteContext& ctx) {
    if constexpr (HasFieldCodec<T>)
        FieldCodec<T>::write(v, out, ctx);
    else
        static_assert(detail::alwaysFalse<T>, "no scene-file codec for this field type: describe it, or "
                                              "specialise tvx::FieldCodec<T> (platform/Reflection.h)");
}

// Points the references in `v` into a copied tree (instantiate).
template <class T> void remapValue(T& v, const RefRemap& remap) {
    if constexpr (HasFieldRefs<T>) {
        FieldCodec<T>::remap(v, remap);
    } else {
        (void)v;
        (void)remap;
    }
}

} // namespace tvx
