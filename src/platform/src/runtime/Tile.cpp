#include "platform/Tile.h"

#include <map>
#include <memory>

namespace tvx {
namespace {

std::map<std::string, std::unique_ptr<Tile>, std::less<>>& table() {
    static std::map<std::string, std::unique_ptr<Tile>, std::less<>> t;
    return t;
}

} // namespace

TileRef Tiles::define(Tile tile) {
    auto& t = table();
    auto it = t.find(tile.name);
    if (it != t.end()) {
        // Keep the address: maps already hold pointers to this tile.
        *it->second = std::move(tile);
        return it->second.get();
    }
    std::string name = tile.name;
    auto [pos, ok] = t.emplace(std::move(name), std::make_unique<Tile>(std::move(tile)));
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

} // namespace tvx
