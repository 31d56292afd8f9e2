#pragma once
// Hands the memory allocator's free pages back to the system. The heap keeps
// what a torn-down scene freed for later use, so without this a long session's
// resident memory rises to the most any mix of scenes ever held and stays
// there, which a phone counts against the game.
namespace tvx::detail {

void trimHeap();

} // namespace tvx::detail
