#include "scene/JsonTextMerge.h"

#include "scene/JsonPretty.h"

namespace tvx {

namespace {

using OJson = nlohmann::ordered_json;

struct Scanner {
    std::string_view text;
    size_t pos = 0;

    void skipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }
    void skipString() {
        ++pos; // the opening quote
        while (pos < text.size() && text[pos] != '"')
            pos += text[pos] == '\\' ? 2 : 1;
        ++pos;
    }
    JsonSpan value() {
        skipSpace();
        JsonSpan s;
        s.begin = pos;
        if (pos >= text.size()) {
            s.end = pos;
            return s;
        }
        const char c = text[pos];
        if (c == '{' || c == '[') {
            s.kind = c;
            const char close = c == '{' ? '}' : ']';
            ++pos;
            skipSpace();
            while (pos < text.size() && text[pos] != close) {
                if (c == '{') {
                    JsonSpan::Member m;
                    m.keyBegin = pos;
                    skipString();
                    m.key =
                        nlohmann::json::parse(text.substr(m.keyBegin, pos - m.keyBegin)).get<std::string>();
                    skipSpace();
                    ++pos; // ':'
                    m.value = value();
                    s.members.push_back(std::move(m));
                } else {
                    s.elements.push_back(value());
                }
                skipSpace();
                if (pos < text.size() && text[pos] == ',') ++pos;
                skipSpace();
            }
            ++pos; // the closing bracket
        } else if (c == '"') {
            skipString();
        } else {
            while (pos < text.size() && text[pos] != ',' && text[pos] != ']' && text[pos] != '}' &&
                   text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\n' && text[pos] != '\r')
                ++pos;
        }
        s.end = pos;
        return s;
    }
};

std::string_view slice(std::string_view text, size_t begin, size_t end) {
    return text.substr(begin, end - begin);
}

size_t indentOfLine(std::string_view text, size_t at) {
    size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    size_t n = 0;
    while (start + n < text.size() && text[start + n] == ' ')
        ++n;
    return n;
}

// The text before item i of a list: after the opening bracket for the first,
// after the previous item (its comma included) for the others.
std::string_view prefixOf(std::string_view text, const JsonSpan& list, size_t i) {
    const bool object = list.kind == '{';
    const size_t start =
        i == 0 ? list.begin + 1 : (object ? list.members[i - 1].value.end : list.elements[i - 1].end);
    const size_t stop = object ? list.members[i].keyBegin : list.elements[i].begin;
    return slice(text, start, stop);
}

size_t itemCount(const JsonSpan& list) {
    return list.kind == '{' ? list.members.size() : list.elements.size();
}

// Items in order: each an original item of the list (its index) or a new one
// (-1), with its own text.
struct Piece {
    int original = -1;
    std::string body;
};

// The list's text with `pieces` in it. Original items keep the text before
// them; one whose predecessors were dropped takes the text before the first of
// those (so dropping an item cuts it with its separator); new ones get the
// list's separator.
std::string joinList(std::string_view text, const JsonSpan& list, const std::vector<Piece>& pieces) {
    const size_t n = itemCount(list);
    const char close = list.kind == '{' ? '}' : ']';
    if (n == 0) {
        // An empty list in the text: the new items on lines of their own.
        if (pieces.empty()) return std::string(slice(text, list.begin, list.end));
        const std::string pad(indentOfLine(text, list.begin) + 2, ' ');
        std::string out(1, list.kind);
        for (size_t i = 0; i < pieces.size(); ++i)
            out += (i ? ",\n" : "\n") + pad + pieces[i].body;
        return out + "\n" + std::string(pad.size() - 2, ' ') + close;
    }
    const std::string_view first = prefixOf(text, list, 0);
    // A separator for an item that had none of its own: the second item's, or a comma and the first's.
    std::string separator(1, ',');
    if (n > 1)
        separator = prefixOf(text, list, 1);
    else
        separator += first.empty() ? std::string_view(" ") : first;
    const size_t lastEnd = list.kind == '{' ? list.members[n - 1].value.end : list.elements[n - 1].end;
    std::string out(1, list.kind);
    int last = -1; // the last original item written
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int o = pieces[i].original;
        if (i == 0)
            out += first;
        else if (o > 0)
            out += prefixOf(text, list, size_t(last >= 0 ? last + 1 : o));
        else
            out += separator;
        out += pieces[i].body;
        if (o >= 0) last = o;
    }
    out += slice(text, lastEnd, list.end - 1);
    return out + close;
}

// The indentation new members of an object (or elements of an array) get.
size_t itemIndent(std::string_view text, const JsonSpan& list) {
    if (itemCount(list) == 0) return indentOfLine(text, list.begin) + 2;
    const size_t at = list.kind == '{' ? list.members.back().keyBegin : list.elements.back().begin;
    return indentOfLine(text, at);
}

// The text a member takes up with its separator, so that cutting it leaves a list.
JsonCut memberCut(const JsonSpan& span, size_t i) {
    const auto& m = span.members;
    if (i + 1 < m.size()) return {m[i].keyBegin, m[i + 1].keyBegin};
    if (i > 0) return {m[i - 1].value.end, m[i].value.end};
    return {m[i].keyBegin, m[i].value.end};
}

std::string mergeObject(std::string_view text, const JsonSpan& span, const OJson& before, const OJson& after,
                        std::string_view opaqueKey, const JsonLeftOut& leftOut,
                        const OJson::json_pointer& where) {
    std::vector<Piece> pieces;
    for (size_t i = 0; i < span.members.size(); ++i) {
        const JsonSpan::Member& m = span.members[i];
        const auto b = before.find(m.key);
        const auto a = after.find(m.key);
        const std::string_view keyText = slice(text, m.keyBegin, m.value.begin);
        std::string body;
        if (a == after.end()) {
            // Left to its default now: the member goes (or stays, when the writer never wrote it).
            if (b != before.end()) continue;
            body = std::string(slice(text, m.keyBegin, m.value.end));
        } else if (b == before.end()) {
            body = std::string(keyText) + jsonTextAt(*a, text, m.value.begin);
        } else {
            if (*b != *a && leftOut && leftOut(memberCut(span, i), where / m.key, *a)) continue;
            body = std::string(keyText) +
                   mergeJsonText(text, m.value, *b, *a, opaqueKey, leftOut, where / m.key);
        }
        pieces.push_back({int(i), std::move(body)});
    }
    const size_t indent = itemIndent(text, span);
    for (auto it = after.begin(); it != after.end(); ++it) {
        bool inText = false;
        for (const JsonSpan::Member& m : span.members)
            inText = inText || m.key == it.key();
        if (inText) continue;
        const auto b = before.find(it.key());
        if (b != before.end() && *b == it.value()) continue; // the text reaches it some other way
        pieces.push_back({-1, OJson(it.key()).dump() + ": " + prettyJsonAt(it.value(), indent)});
    }
    return joinList(text, span, pieces);
}

} // namespace

JsonSpan scanJson(std::string_view text) {
    Scanner s{text};
    return s.value();
}

std::string jsonTextAt(const OJson& value, std::string_view text, size_t at) {
    return prettyJsonAt(value, indentOfLine(text, at));
}

std::string mergeJsonText(std::string_view text, const JsonSpan& span, const OJson& before,
                          const OJson& after, std::string_view opaqueKey, const JsonLeftOut& leftOut,
                          const OJson::json_pointer& where) {
    if (before == after) return std::string(slice(text, span.begin, span.end));
    if (span.kind == '{' && before.is_object() && after.is_object()) {
        bool opaque = false;
        for (const JsonSpan::Member& m : span.members)
            opaque = opaque || m.key == opaqueKey;
        if (!opaque) return mergeObject(text, span, before, after, opaqueKey, leftOut, where);
    }
    if (span.kind == '[' && before.is_array() && after.is_array() && before.size() == after.size() &&
        span.elements.size() == before.size()) {
        std::vector<Piece> pieces;
        for (size_t i = 0; i < span.elements.size(); ++i)
            pieces.push_back({int(i), mergeJsonText(text, span.elements[i], before[i], after[i], opaqueKey,
                                                    leftOut, where / i)});
        return joinList(text, span, pieces);
    }
    return jsonTextAt(after, text, span.begin);
}

std::string rebuildJsonList(std::string_view text, const JsonSpan& list,
                            const std::vector<JsonListItem>& items) {
    const size_t indent = itemIndent(text, list);
    std::vector<Piece> pieces;
    for (const JsonListItem& item : items)
        pieces.push_back({item.original, item.original >= 0 ? item.text : prettyJsonAt(item.value, indent)});
    return joinList(text, list, pieces);
}

} // namespace tvx
