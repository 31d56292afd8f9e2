/*
 * Parses text into a JSON document and passes the parser's problem to the read context.
 */
#include "scene/JsonText.h"

#include "platform/JsonParse.h"

namespace tvx {

std::optional<Json> parseJson(std::string_view text, ReadContext& ctx) {
    std::string problem;
    std::optional<Json> doc = parseJsonText(text, problem);
    if (!doc) ctx.error(problem);
    return doc;
}

} // namespace tvx
