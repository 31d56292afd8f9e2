package org.tolvex.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDLActivity (from the pinned SDL source, added to the
 * build by app/build.gradle) owns the window, the GL ES surface, touch, audio
 * and the life cycle, and calls SDL_main in libmain.so on a thread of its own.
 */
public class TolvexActivity extends SDLActivity {
    /** In load order: SDL first, its satellites (which link it), then the game. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }
}
