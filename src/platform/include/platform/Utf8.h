#pragma once
// Text that leaves the game (log lines, the --log file, the dump, the screen)
// is valid UTF-8. Bytes from outside (a stored file, a downloaded document, a
// parse error quoting them) may not be: each byte that is not part of a
// well-formed sequence becomes U+FFFD, and valid text is left as it is.
#include <string>
#include <string_view>

namespace tvx::utf8 {

// True when every byte belongs to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF).
bool isValid(std::string_view text);
// `text` with every byte outside a well-formed sequence replaced by U+FFFD.
std::string valid(std::string_view text);
// The same in place; false when nothing needed replacing.
bool makeValid(std::string& text);

} // namespace tvx::utf8
