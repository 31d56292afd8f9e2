// The game's desktop front end; the loop itself is the platform's.
#include "app/GameSetup.h"

int main(int argc, char** argv) {
    return tvx::runGame(argc, argv, Tolvex::gameHooks());
}
