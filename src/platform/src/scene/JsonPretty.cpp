/*
 * Lays out JSON by trying each container on one line first and breaking it into one item per line
 * when that is too wide. The choice is made afresh at each nesting level, so a broken object can
 * still hold one-line children.
 */
#include "scene/JsonPretty.h"

namespace tvx {

namespace {

using OJson = nlohmann::ordered_json;

constexpr size_t kLineWidth = 100;

bool allNumbers(const OJson& j) {
    for (const auto& e : j)
        if (!e.is_number() && !e.is_boolean() && !e.is_null()) return false;
    return true;
}

// One-line form; gives up (returns false) once it passes `limit` characters.
bool compact(const OJson& j, std::string& out, size_t limit) {
    // Stops before descending further; on failure the caller is left with partial text in `out`,
    // to be thrown away.
    if (out.size() > limit) return false;
    if (j.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& e : j) {
            if (!first) out += ", ";
            first = false;
            if (!compact(e, out, limit)) return false;
        }
        out += ']';
    } else if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += OJson(it.key()).dump();
            out += ": ";
            if (!compact(it.value(), out, limit)) return false;
        }
        out += '}';
    } else {
        out += j.dump();
    }
    return out.size() <= limit;
}

void write(const OJson& j, std::string& out, size_t indent) {
    if (!j.is_structured() || j.empty()) {
        out += j.dump();
        return;
    }
    // At indent 4 the one-line form may take 96 characters. A key before the value and a comma
    // after it are not counted, so a line can exceed kLineWidth.
    const size_t room = indent < kLineWidth ? kLineWidth - indent : 0;
    std::string line;
    // Arrays of plain numbers, booleans and nulls skip the width test and stay on one line at any
    // length. The short circuit leaves `line` empty for them, which is how the next line knows to
    // fill it without a limit.
    if ((j.is_array() && allNumbers(j)) || compact(j, line, room)) {
        if (line.empty()) compact(j, line, std::string::npos);
        out += line;
        return;
    }
    const std::string pad(indent + 2, ' ');
    if (j.is_array()) {
        out += "[\n";
        bool first = true;
        for (const auto& e : j) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            write(e, out, indent + 2);
        }
    } else {
        out += "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            out += OJson(it.key()).dump();
            out += ": ";
            write(it.value(), out, indent + 2);
        }
    }
    // The closing bracket returns to the indent of the line that opened the container.
    out += '\n';
    out += std::string(indent, ' ');
    out += j.is_array() ? ']' : '}';
}

} // namespace

std::string prettyJson(const nlohmann::ordered_json& j) {
    std::string out;
    write(j, out, 0);
    out += '\n';
    return out;
}

std::string prettyJsonAt(const nlohmann::ordered_json& j, size_t indent) {
    std::string out;
    write(j, out, indent);
    return out;
}

} // namespace tvx
