// The game's front end, on the desktop and (as SDL_main) on Android; the loop
// itself is the platform's.
#include "app/GameSetup.h"
#include "platform/EntryPoint.h"

int main(int argc, char** argv) {
    return tvx::runGame(argc, argv, Tolvex::gameHooks());
}
