#include "platform/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace tvx::utf8 {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence starting at `i`, or 0 when the byte
// there starts none (RFC 3629's table of well-formed byte sequences).
size_t sequenceAt(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b = byte(i);
    if (b < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;  // no overlong forms
        if (b == 0xED) high = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;  // no overlong forms
        if (b == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() - i < length) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

size_t firstInvalid(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = sequenceAt(s, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

} // namespace

bool isValid(std::string_view text) {
    return firstInvalid(text) == std::string_view::npos;
}

std::string valid(std::string_view text) {
    std::string out(text);
    makeValid(out);
    return out;
}

bool makeValid(std::string& text) {
    size_t i = firstInvalid(text);
    if (i == std::string::npos) return false;
    std::string out = text.substr(0, i);
    out.reserve(text.size() + 16);
    while (i < text.size()) {
        const size_t n = sequenceAt(text, i);
        if (n == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    text = std::move(out);
    return true;
}

} // namespace tvx::utf8
