#include "scene/JsonText.h"

namespace tvx {

std::optional<Json> parseJson(std::string_view text, ReadContext& ctx) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without the tag.
        std::string what = e.what();
        if (auto tag = what.find("] "); tag != std::string::npos) what = what.substr(tag + 2);
        ctx.error(what);
        return std::nullopt;
    }
}

} // namespace tvx
