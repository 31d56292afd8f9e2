/*
 * Parses JSON text into a document, or returns a message that says where the text went wrong.
 * parseJsonText drives the library's event parser, and DocumentBuilder assembles the values as
 * events arrive, keeping a stack of the open containers. The builder limits nesting and records
 * the kind of failure, from which parseJsonText picks the message. textPlace turns byte offsets
 * into a line and column.
 */
#include "platform/JsonParse.h"

#include <vector>

namespace tvx {

namespace {

using Json = nlohmann::json;

// Builds the document as the library's own parser does, but reports a failure
// instead of throwing it, with its place, and stops at kMaxJsonDepth.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
  public:
    // Keeps a reference to the root, which must outlive the builder.
    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool v) override { return add(v); }
    bool number_integer(number_integer_t v) override { return add(v); }
    bool number_unsigned(number_unsigned_t v) override { return add(v); }
    bool number_float(number_float_t v, const string_t&) override { return add(v); }
    bool string(string_t& v) override { return add(std::move(v)); }
    bool binary(binary_t& v) override { return add(Json::binary(std::move(v))); }

    bool start_object(std::size_t) override { return open(Json::value_t::object); }
    // Creates the member, null at first, and remembers it for the value event that follows. A
    // repeated key finds the existing member, so the last value wins: {"a":1,"a":2} gives 2.
    bool key(string_t& k) override {
        member_ = &(*open_.back())[k];
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Json::value_t::array); }
    bool end_array() override {
        open_.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const Json::exception& e) override {
        failed_ = true;
        // Where the token began (a number too large ends at `position`).
        position_ = position >= token.size() ? position - token.size() : 0;
        syntax_ = e.id >= 100 && e.id < 200; // the parse_error family names its own place
        what_ = exceptionText(e);
        return false;
    }

    bool failed() const { return failed_; }
    bool tooDeep() const { return tooDeep_; }
    bool syntax() const { return syntax_; }
    std::size_t position() const { return position_; }
    const std::string& what() const { return what_; }

  private:
    // Moves a value to where it belongs and returns its final address, which open() pushes on the
    // stack. Those pointers stay valid because new elements go only into the innermost open
    // container: an array may reallocate while it grows, but its earlier children are closed by
    // then.
    Json* place(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        *member_ = std::move(v);
        return member_;
    }
    template <class T> bool add(T&& v) {
        place(Json(std::forward<T>(v)));
        return true;
    }
    bool open(Json::value_t kind) {
        // Checked before the container is placed. Returning false ends the parse without a
        // parse_error event, so this flag is the one sign of the cause.
        if (open_.size() >= kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(place(Json(kind)));
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    Json* member_ = nullptr;
    bool failed_ = false;
    bool tooDeep_ = false;
    bool syntax_ = false;
    std::size_t position_ = 0;
    std::string what_;
};

// Where the nesting first goes past `limit` (outside strings).
size_t depthExceededAt(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Must agree with the builder's limit, as the start events carry no text position and
            // the place is found by this second scan. With a limit of 2, "[[[" gives index 2.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

} // namespace

// Both numbers count from 1, and columns count bytes, so a two-byte UTF-8 character advances the
// column by two. An offset past the end gives the place just after the text.
std::string textPlace(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string exceptionText(const std::exception& e) {
    std::string what = e.what();
    // Removes the library's leading tag, such as "[json.exception.parse_error.101] ", and leaves
    // other exceptions' text unchanged.
    if (what.rfind("[json.exception.", 0) == 0)
        if (size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
    return what;
}

// `problem` is written only on failure.
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& problem) {
    Json doc;
    DocumentBuilder builder(doc);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        // The builder reports the parser's failures itself; this is what is left
        // (no memory for a huge document).
        problem = "cannot be read: " + exceptionText(e);
        return std::nullopt;
    }
    if (ok) return doc;
    if (builder.tooDeep()) {
        problem = "parse error at " + textPlace(text, depthExceededAt(text, kMaxJsonDepth)) +
                  ": arrays and objects nest more than " + std::to_string(kMaxJsonDepth) + " deep";
    } else if (builder.syntax()) {
        problem = builder.what(); // "parse error at line L, column C: ..."
    } else {
        // Errors outside the syntax family, such as a number too large for a double, carry no
        // place in their text, so it is added here.
        problem = "parse error at " + textPlace(text, builder.position()) + ": " + builder.what();
    }
    return std::nullopt;
}

} // namespace tvx
