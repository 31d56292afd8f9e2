/*
 * Keeps one registry of tiles, by name and by 16-bit number. define() puts a tile on the heap and
 * numberOf() gives it a slot in a list that only grows, so its address and number hold even when
 * the name is defined again. byNumber() reads that list back.
 */
#include "platform/Tile.h"

#include <map>
#include <memory>

#include "platform/Log.h"

namespace tvx {
namespace {

std::map<std::string, std::unique_ptr<Tile>, std::less<>>& table() {
    static std::map<std::string, std::unique_ptr<Tile>, std::less<>> t;
    return t;
}

// By number; slot 0 is no tile.
std::vector<TileRef>& numbered() {
    static std::vector<TileRef> n{nullptr};
    return n;
}

} // namespace

TileRef Tiles::define(Tile tile) {
    auto& t = table();
    auto it = t.find(tile.name);
    if (it != t.end()) {
        // Keep the address and the number: maps already hold both.
        const uint16_t number = it->second->number;
        *it->second = std::move(tile);
        it->second->number = number;
        return it->second.get();
    }
    std::string name = tile.name;
    tile.number = 0;
    auto [pos, ok] = t.emplace(std::move(name), std::make_unique<Tile>(std::move(tile)));
    pos->second->number = numberOf(pos->second.get());
    return pos->second.get();
}

TileRef Tiles::find(std::string_view name) {
    auto& t = table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

std::vector<TileRef> Tiles::all() {
    std::vector<TileRef> out;
    for (auto& [n, tile] : table())
        out.push_back(tile.get());
    return out;
}

TileRef Tiles::byNumber(uint16_t number) {
    const std::vector<TileRef>& n = numbered();
    return number < n.size() ? n[number] : nullptr;
}

uint16_t Tiles::numberOf(TileRef tile) {
    if (!tile) return 0;
    std::vector<TileRef>& n = numbered();
    // A number is believed only if its slot points back at this tile, so a copy carrying another
    // tile's number is not mistaken for it.
    if (tile->number != 0 && tile->number < n.size() && n[tile->number] == tile) return tile->number;
    // A tile made outside define() (a test's own, say): number it on first use.
    for (size_t i = 1; i < n.size(); ++i)
        if (n[i] == tile) return uint16_t(i);
    // Slot 0 counts towards the size: at size 65535 the next tile gets number 65535, and at 65536
    // no uint16_t is left.
    if (n.size() > 0xFFFF) {
        log::error("Tiles: more than 65535 tiles; \"" + tile->name + "\" is stored as no tile");
        return 0;
    }
    n.push_back(tile);
    return uint16_t(n.size() - 1);
}

} // namespace tvx
