#pragma once
// Scene files write a cell list as an array of [x, y, z] cells, like any list of
// cells; the shared-list identity is the generator's business (it links its
// table rows back to their owners after a read).
#include "level/CellList.h"
#include "platform/Reflection.h"

namespace tvx {

template <> struct FieldCodec<Tolvex::CellList> {
    static void read(Tolvex::CellList& v, const Json& j, ReadContext& ctx) {
        std::vector<Cell> cells;
        const size_t before = ctx.errorCount();
        readValue(cells, j, ctx);
        // A fresh list: reading must not write through into a list shared with another field.
        if (ctx.errorCount() == before) v = Tolvex::CellList(std::move(cells));
    }
    static void write(const Tolvex::CellList& v, Json& out, WriteContext& ctx) {
        writeValue(v.cells(), out, ctx);
    }
};

} // namespace tvx
