/*
 * Turns a built level into something a designer can read: a JSON summary and a small picture. Both
 * go through the surface table and change nothing in the generator. The picture is made in two
 * passes over the cells, the first to find the extent that sets scale and size, the second to
 * paint.
 */
#include "level/LevelReport.h"

#include <algorithm>
#include <climits>

#include "level/LevelGeneration.h"

namespace Tolvex {

namespace {

nlohmann::json cellJson(tvx::Cell c) {
    return nlohmann::json::array({c.x, c.y, c.z});
}

nlohmann::json cellsJson(const CellList& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const tvx::Cell& c : list)
        out.push_back(cellJson(c));
    return out;
}

// Packs red lowest and full alpha on top: rgb(150, 110, 80) becomes 0xFF506E96.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}

} // namespace

nlohmann::json levelReport(const LevelGeneration& gen) {
    nlohmann::json surfaces = nlohmann::json::array();
    for (const surfaceMainData& row : gen.surfacesData)
        surfaces.push_back(cellsJson(row._positions));
    return {
        {"wallTiles", cellsJson(gen.wallTiles)},
        {"CreatedTiles", cellsJson(gen.CreatedTiles)},
        {"surfaces", std::move(surfaces)},
        {"minimumX", gen.minimumX},
        {"maximumX", gen.maximumX},
        {"minimumY", gen.minimumY},
        {"maximumY", gen.maximumY},
        {"xAmount", gen.xAmount},
        {"yAmount", gen.yAmount},
        {"lowestPos", cellJson(gen.lowestPos)},
        {"heighestPos", cellJson(gen.heighestPos)},
        {"healthValues", gen.healthValues.size()},
    };
}

uint32_t surfaceColour(int row) {
    static const uint32_t colours[] = {
        rgb(150, 110, 80),  // walls: warm stone
        rgb(52, 52, 64),    // ground: dark floor
        rgb(80, 170, 70),   // moss green
        rgb(90, 200, 230),  // crystal cyan
        rgb(200, 90, 200),  // violet
        rgb(235, 160, 60),  // amber
        rgb(230, 70, 70),   // red
        rgb(240, 240, 240), // white
    };
    const int n = int(std::size(colours));
    if (row < 0) return colours[0];
    // Rows past the palette cycle through the six extra-surface colours, so those of walls and
    // ground are not reused: row 8 gives 2 + 6 % 6 = 2, row 9 gives 3. A negative row gets the
    // wall colour.
    return colours[row < n ? row : 2 + (row - 2) % (n - 2)];
}

LevelPicture drawLevel(const LevelGeneration& gen, int maxSide) {
    LevelPicture pic;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const surfaceMainData& row : gen.surfacesData)
        for (const tvx::Cell& c : row._positions) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
    // The extremes still stand crossed if no row had a cell.
    if (minX > maxX) { // nothing built: one black pixel says so
        pic.width = pic.height = 1;
        pic.rgba.assign(1, rgb(0, 0, 0));
        return pic;
    }
    // Widened before subtracting, because the span of two ints can overflow an int.
    const long long cellsWide = (long long)maxX - minX + 1, cellsHigh = (long long)maxY - minY + 1;
    const long long side = std::max(cellsWide, cellsHigh);
    // With maxSide 2048, a side of 300 cells gives 6 pixels per cell, 100 cells give 20, held to
    // 8, and 3000 cells give 0, raised to 1.
    pic.pixelsPerCell = int(std::clamp<long long>(maxSide / std::max(1LL, side), 1, 8));
    // A level wider than maxSide cells is drawn at one pixel per cell, cropped to maxSide.
    pic.width = int(std::min<long long>(cellsWide * pic.pixelsPerCell, std::max(maxSide, 1)));
    pic.height = int(std::min<long long>(cellsHigh * pic.pixelsPerCell, std::max(maxSide, 1)));
    pic.rgba.assign(size_t(pic.width) * size_t(pic.height), rgb(0, 0, 0));

    const int s = pic.pixelsPerCell;
    for (size_t r = 0; r < gen.surfacesData.size(); ++r) {
        const uint32_t colour = surfaceColour(int(r));
        for (const tvx::Cell& c : gen.surfacesData[r]._positions) {
            const long long px = ((long long)c.x - minX) * s;
            // Measured down from maxY, since picture rows run downwards while y points up.
            const long long py = ((long long)maxY - c.y) * s;
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx) {
                    const long long x = px + dx, y = py + dy;
                    // Drops pixels beyond a cropped picture's right and bottom edges, which would
                    // otherwise land in the wrong row or past the buffer. Neither coordinate can
                    // be negative, as minX and maxY cover every cell.
                    if (x < pic.width && y < pic.height) pic.rgba[size_t(y * pic.width + x)] = colour;
                }
        }
    }
    return pic;
}

} // namespace Tolvex
