// The game library's own identity, so the library is never empty while its
// subsystem folders fill up.
namespace Tolvex {
const char* gameName() { return "Tolvex"; }
} // namespace Tolvex
