/*
 * Runs one table of byte strings through the UTF-8 checker and both forms of repair. A row holds
 * an input and the text it must become, and the loop puts it through the copying repair, the
 * validity test and the in-place repair, so the three have to agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace {

const std::string kFffd = "\xEF\xBF\xBD";

// Each byte outside a well-formed sequence becomes U+FFFD; the rest is kept.
TEST(Utf8, EveryByteThatIsNotUtf8BecomesOneReplacementCharacter) {
    struct Case {
        const char* what;
        std::string in, out;
    };
    // The NUL row gives its length, since a std::string built from the bare literal would end at
    // the NUL.
    const Case cases[] = {
        {"plain ASCII", "Score: 12", "Score: 12"},
        {"two, three and four byte forms", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a lone continuation byte", "a\x80z", "a" + kFffd + "z"},
        {"an overlong slash", "\xC0\xAF", kFffd + kFffd},
        {"an overlong three-byte form", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
        {"Latin-1", "caf\xE9!", "caf" + kFffd + "!"},
        {"a UTF-16 byte-order mark", "\xFF\xFE{", kFffd + kFffd + "{"},
        {"a sequence cut short at the end", "x\xE2\x82", "x" + kFffd + kFffd},
        {"a sequence cut short by ASCII", "\xF0\x9F\x8E!", kFffd + kFffd + kFffd + "!"},
        {"a surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        {"a NUL byte stays", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tvx::utf8::valid(c.in), c.out);
        // Input counts as valid exactly when repair leaves it alone, so rows need no flag.
        EXPECT_EQ(tvx::utf8::isValid(c.in), c.in == c.out);
        EXPECT_TRUE(tvx::utf8::isValid(c.out));
        std::string inPlace = c.in;
        // The result tells whether the string was changed.
        EXPECT_EQ(tvx::utf8::makeValid(inPlace), c.in != c.out);
        EXPECT_EQ(inPlace, c.out);
    }
}

} // namespace
