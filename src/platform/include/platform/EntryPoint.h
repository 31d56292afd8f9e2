#pragma once
// Include in the file that defines a front end's main(int, char**).
//
// On Android there is no process of the game's own: SDL's Java activity loads
// the game as libmain.so and calls its SDL_main on a thread it starts, and
// SDL_main.h renames the front end's main to that (with C linkage, so the
// activity finds it by name). Everywhere else main stays the program's entry
// point and this header adds nothing.
#ifdef __ANDROID__
#include <SDL_main.h>
#endif
