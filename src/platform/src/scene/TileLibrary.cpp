/*
 * Loads the tile definitions of the current asset root and registers each good one with
 * Tiles::define. ensureLibrary does the work on its first call for a root and keeps the messages;
 * later calls for that root hand back the stored result without touching the file. readLibrary
 * reports problems through the ReadContext, whose error list decides between true and false.
 */
#include "scene/TileLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/JsonParse.h"
#include "platform/Reflection.h"
#include "platform/Tile.h"
#include "scene/JsonText.h"

namespace tvx {
// Boost.Describe needs this in the namespace of Tile itself; a field missing from the list is not
// part of the description.
BOOST_DESCRIBE_STRUCT(Tile, (), (name, sprite, color, solid))
}

namespace tvx::tiles {

namespace {

void readLibrary(ReadContext& ctx) {
    std::string text, why;
    if (!Assets::readText(kLibraryFile, text, why)) {
        ctx.error(why);
    } else {
        std::optional<Json> parsed = parseJson(text, ctx);
        const Json doc = parsed ? std::move(*parsed) : Json();
        // The order of the tests matters: a const Json may only be indexed with a key that is
        // present, so contains() has to pass before doc["tiles"] is looked at.
        if (!parsed) {
            // reported by parseJson
        } else if (!doc.is_object() || !doc.contains("tiles") || !doc["tiles"].is_array()) {
            ctx.expected("{\"tiles\": [...]}", doc);
        } else {
            ReadContext::Scope s(ctx, "tiles");
            const Json& list = doc["tiles"];
            for (size_t i = 0; i < list.size(); ++i) {
                ReadContext::Scope e(ctx, i);
                Tile tile;
                // Comparing counts drops just the tile that complained; the tiles before and after
                // it are still defined.
                const size_t before = ctx.errorCount();
                readRecord(tile, list[i], ctx, "Tile");
                if (ctx.errorCount() != before) continue;
                if (tile.name.empty()) {
                    ctx.error("a tile needs a \"name\"");
                    continue;
                }
                Tiles::define(std::move(tile));
            }
        }
    }
}

} // namespace

bool ensureLibrary(std::vector<std::string>& errors) {
    static std::string loadedFor;
    static bool loaded = false;
    static std::vector<std::string> lastErrors;
    if (loaded && loadedFor == Assets::root()) {
        errors = lastErrors;
        return lastErrors.empty();
    }
    // Set before reading, so a missing or broken file is not tried again until the asset root
    // changes.
    loaded = true;
    loadedFor = Assets::root();
    lastErrors.clear();
    if (!Assets::exists(kLibraryFile)) return true;

    ReadContext ctx(kLibraryFile);
    try {
        readLibrary(ctx);
    } catch (const std::exception& e) {
        // Tiles defined before the exception stay defined; the exception itself turns into one
        // more message.
        ctx.error("cannot be read: " + exceptionText(e));
    }
    lastErrors = ctx.errors();
    errors = lastErrors;
    return lastErrors.empty();
}

} // namespace tvx::tiles
