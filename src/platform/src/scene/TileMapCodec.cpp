/*
 * Copies, reads and writes the cells of a TileMap on top of its ordinary fields. Writing groups
 * the cells by z and turns each group into a layer with a palette of single characters and either
 * rows of text or a list of cells. Reading gathers the cells of all layers into one pair of lists,
 * clears the map and hands them over in a single setTiles call. Copying does the same from map to
 * map without JSON. Mistakes go to the context, and reading carries on with the next entry or
 * layer.
 */
#include "scene/TileMapCodec.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

namespace tvx::tilemapcodec {

namespace {

constexpr char kEmpty = '.';

// Printable ASCII without the space, the empty marker and the two characters JSON has to escape:
// the 94 from '!' to '~' less three gives the 91 named in writeLayer's error.
bool usableChar(char ch) {
    return ch > ' ' && ch <= '~' && ch != kEmpty && ch != '"' && ch != '\\';
}

std::string charString(char ch) {
    return std::string(1, ch);
}

// Parallel lists: tiles[i] belongs at cells[i], so push to both or to neither.
struct LayerCells {
    std::vector<Cell> cells;
    std::vector<TileRef> tiles;
};

// Palette characters: the tile name's first letter when free, so a row reads
// like the level it draws, then any other free character.
bool assignPalette(const std::vector<TileRef>& distinct, std::map<TileRef, char>& out) {
    std::vector<bool> used(128, false);
    std::vector<TileRef> rest;
    for (TileRef t : distinct) {
        char ch = t->name.empty() ? 0 : t->name.front();
        // usableChar goes first because it also turns down values outside ASCII, which must not
        // index the 128 flags.
        if (usableChar(ch) && !used[size_t(ch)]) {
            used[size_t(ch)] = true;
            out[t] = ch;
        } else {
            // Waits until every first letter has been claimed. With "wall" and "water", wall takes
            // 'w' and water gets '!' if no name starts with that.
            rest.push_back(t);
        }
    }
    char next = '!';
    for (TileRef t : rest) {
        while (next <= '~' && (!usableChar(next) || used[size_t(next)]))
            ++next;
        if (next > '~') return false;
        used[size_t(next)] = true;
        out[t] = next;
    }
    return true;
}

// `cells` must hold at least one entry, since the bounds start from the first; write() ensures
// this, as a z enters its map only together with a cell.
Json writeLayer(int z, const std::vector<std::pair<Cell, TileRef>>& cells, WriteContext& ctx) {
    std::vector<TileRef> distinct;
    for (const auto& [c, t] : cells)
        distinct.push_back(t);
    // Ordering by name instead of by pointer keeps the palette characters the same from run to
    // run, and with distinct names it puts repeats of a tile side by side for unique().
    std::sort(distinct.begin(), distinct.end(), [](TileRef a, TileRef b) { return a->name < b->name; });
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::map<TileRef, char> palette;
    if (!assignPalette(distinct, palette)) {
        ctx.error("more than 91 different tiles in one layer of a tile map cannot be written");
        return nullptr;
    }
    Json layer = Json::object();
    if (z != 0) layer["z"] = z;
    Json pal = Json::object();
    for (const auto& [t, ch] : palette) {
        // Only the name is stored, so a name that leads to no tile or to a different one would not
        // bring this tile back on loading.
        if (Tiles::find(t->name) != t) ctx.error("the tile \"" + t->name + "\" is not a defined tile");
        pal[charString(ch)] = t->name;
    }
    layer["palette"] = std::move(pal);

    glm::ivec2 lo{cells.front().first}, hi{cells.front().first};
    for (const auto& [c, t] : cells) {
        lo = glm::min(lo, glm::ivec2(c));
        hi = glm::max(hi, glm::ivec2(c));
    }
    // Widened before subtracting, because far-apart int coordinates can differ by more than an int
    // holds. Ten cells allow an area of 4 * 10 + 1024 = 1064: a 32 by 32 box (1024) becomes rows,
    // a 40 by 30 box (1200) becomes a list.
    const long long w = (long long)hi.x - lo.x + 1, h = (long long)hi.y - lo.y + 1;
    // Rows pay for the empty cells inside the bounds; a scattered map lists cells.
    if (w * h > 4 * (long long)cells.size() + 1024) {
        std::vector<std::pair<Cell, TileRef>> sorted = cells;
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            // Top row first, then left to right, so the output does not depend on the order in
            // which the map visits its tiles.
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        Json list = Json::array();
        for (const auto& [c, t] : sorted)
            list.push_back(Json::array({c.x, c.y, charString(palette[t])}));
        layer["cells"] = std::move(list);
        return layer;
    }
    std::vector<std::string> rows(size_t(h), std::string(size_t(w), kEmpty));
    // Row 0 is the highest y. With lo = (2, 5) and hi = (5, 7), the cell (3, 6) lands in row 1,
    // column 1.
    for (const auto& [c, t] : cells)
        rows[size_t(hi.y - c.y)][size_t(c.x - lo.x)] = palette[t];
    layer["origin"] = Json::array({lo.x, lo.y});
    Json out = Json::array();
    for (auto& r : rows) {
        // "w.g.." becomes "w.g". For a row of dots only, npos + 1 wraps to 0 and the row becomes
        // "", which must still be written because its index gives the y of the rows.
        r.erase(r.find_last_not_of(kEmpty) + 1);
        out.push_back(r);
    }
    layer["rows"] = std::move(out);
    return layer;
}

// Appends the cells of one layer to `out`. A fault in the outline ends this layer, while a bad
// palette key, row or cell is reported and skipped; what earlier layers added stays.
void readLayer(const Json& j, ReadContext& ctx, LayerCells& out) {
    if (!j.is_object()) {
        ctx.expected("a layer {\"palette\", \"rows\" or \"cells\"}", j);
        return;
    }
    static const std::vector<std::string_view> keys = {"z", "origin", "palette", "rows", "cells"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(keys.begin(), keys.end(), std::string_view(it.key())) == keys.end()) {
            ReadContext::Scope s(ctx, it.key());
            ctx.unknownField(it.key(), "a tile layer", keys);
        }
    int z = 0;
    if (auto it = j.find("z"); it != j.end()) {
        ReadContext::Scope s(ctx, "z");
        readValue(z, *it, ctx);
    }
    std::map<char, TileRef> palette;
    if (auto it = j.find("palette"); it == j.end() || !it->is_object()) {
        ctx.error("a tile layer needs a \"palette\": {\"character\": \"tile name\"}");
        return;
    } else {
        ReadContext::Scope s(ctx, "palette");
        for (auto p = it->begin(); p != it->end(); ++p) {
            ReadContext::Scope k(ctx, p.key());
            // size() counts bytes, so a single character outside ASCII is turned down here as
            // well.
            if (p.key().size() != 1 || !usableChar(p.key()[0])) {
                ctx.error("a palette key is one character other than '.', '\"' and '\\'");
                continue;
            }
            if (TileRef t = ctx.resolveTile(p.value())) palette[p.key()[0]] = t;
        }
    }
    auto tileOf = [&](char ch) -> TileRef {
        auto f = palette.find(ch);
        return f == palette.end() ? nullptr : f->second;
    };
    const bool hasRows = j.contains("rows"), hasCells = j.contains("cells");
    // Equal flags mean that both keys are there or neither is.
    if (hasRows == hasCells) {
        ctx.error("a tile layer has either \"rows\" or \"cells\"");
        return;
    }
    if (hasRows) {
        glm::ivec2 origin{0};
        if (auto it = j.find("origin"); it != j.end()) {
            ReadContext::Scope s(ctx, "origin");
            readValue(origin, *it, ctx);
        }
        const Json& rows = j["rows"];
        ReadContext::Scope s(ctx, "rows");
        if (!rows.is_array()) {
            ctx.expected("an array of strings", rows);
            return;
        }
        const int h = int(rows.size());
        for (int i = 0; i < h; ++i) {
            ReadContext::Scope r(ctx, size_t(i));
            if (!rows[size_t(i)].is_string()) {
                ctx.expected("a string", rows[size_t(i)]);
                continue;
            }
            const std::string& row = rows[size_t(i)].get_ref<const std::string&>();
            for (size_t k = 0; k < row.size(); ++k) {
                if (row[k] == kEmpty) continue;
                TileRef t = tileOf(row[k]);
                if (!t) {
                    ctx.error("the character '" + charString(row[k]) + "' at column " +
                              std::to_string(k + 1) + " is not in the palette");
                    continue;
                }
                // The last row lies at origin.y. With origin (2, 5) and three rows, column 1 of
                // row 1 gives x = 2 + 1 = 3 and y = 5 + (3 - 1 - 1) = 6, the reverse of
                // writeLayer.
                out.cells.push_back(Cell{origin.x + int(k), origin.y + (h - 1 - i), z});
                out.tiles.push_back(t);
            }
        }
    } else {
        // Listed cells carry their full map coordinates, so "origin" is not added to them.
        const Json& cells = j["cells"];
        ReadContext::Scope s(ctx, "cells");
        if (!cells.is_array()) {
            ctx.expected("an array of [x, y, \"character\"]", cells);
            return;
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            ReadContext::Scope e(ctx, i);
            const Json& c = cells[i];
            if (!c.is_array() || c.size() != 3 || !c[2].is_string() ||
                c[2].get_ref<const std::string&>().size() != 1) {
                ctx.expected("[x, y, \"character\"]", c);
                continue;
            }
            int x = 0, y = 0;
            readValue(x, c[0], ctx);
            readValue(y, c[1], ctx);
            TileRef t = tileOf(c[2].get_ref<const std::string&>()[0]);
            if (!t) {
                ctx.error("the character '" + c[2].get<std::string>() + "' is not in the palette");
                continue;
            }
            out.cells.push_back(Cell{x, y, z});
            out.tiles.push_back(t);
        }
    }
}

} // namespace

void copy(const Component& from, Component& to) {
    copyFields<TileMap>(from, to);
    const auto& a = static_cast<const TileMap&>(from);
    auto& b = static_cast<TileMap&>(to);
    LayerCells all;
    all.cells.reserve(a.tileCount());
    all.tiles.reserve(a.tileCount());
    a.forEachTile([&](Cell c, TileRef t) {
        all.cells.push_back(c);
        all.tiles.push_back(t);
    });
    // The target loses its own tiles even when the source has none, so the copy ends up with the
    // source's cells and no others.
    b.clearAllTiles();
    if (!all.cells.empty()) b.setTiles(all.cells, all.tiles);
}

void read(Component& c, const Json& j, ReadContext& ctx) {
    auto& map = static_cast<TileMap&>(c);
    readFieldsExcept(map, j, ctx, {"tiles"});
    auto it = j.find("tiles");
    // Without the key the map keeps the tiles it already has; an empty array, by contrast, clears
    // them.
    if (it == j.end()) return;
    ReadContext::Scope s(ctx, "tiles");
    if (!it->is_array()) {
        ctx.expected("an array of tile layers", *it);
        return;
    }
    LayerCells all;
    for (size_t i = 0; i < it->size(); ++i) {
        ReadContext::Scope e(ctx, i);
        readLayer((*it)[i], ctx, all);
    }
    map.clearAllTiles();
    if (!all.cells.empty()) map.setTiles(all.cells, all.tiles);
}

void write(const Component& c, Json& j, WriteContext& ctx) {
    writeFields<TileMap>(c, j, ctx);
    const auto& map = static_cast<const TileMap&>(c);
    if (map.tileCount() == 0) return;
    // The ordered map writes the layers by rising z, whatever order the tiles are visited in.
    std::map<int, std::vector<std::pair<Cell, TileRef>>> byZ;
    map.forEachTile([&](Cell cell, TileRef t) { byZ[cell.z].push_back({cell, t}); });
    WriteContext::PathScope s(ctx, "tiles");
    Json layers = Json::array();
    for (const auto& [z, cells] : byZ)
        layers.push_back(writeLayer(z, cells, ctx));
    j["tiles"] = std::move(layers);
}

} // namespace tvx::tilemapcodec
