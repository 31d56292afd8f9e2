package org.tolvex.game;

import android.graphics.Insets;
import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDLActivity (from the pinned SDL source, added to the
 * build by app/build.gradle) owns the window, the GL ES surface, touch, audio
 * and the life cycle, and calls SDL_main in libmain.so on a thread of its own.
 */
public class TolvexActivity extends SDLActivity {
    /**
     * The window's safe-area insets in pixels, {left, top, right, bottom}: the
     * display cutout and the system bars, as last given to the window on the
     * UI thread. The game reads them from its own thread through
     * safeAreaInsets() (src/platform/src/render/DeviceScreen.cpp).
     */
    private static volatile int[] sSafeArea = {0, 0, 0, 0};

    /** In load order: SDL first, its satellites (which link it), then the game. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // Window insets arrive on the UI thread, on creation and again after a
        // rotation or a change of the bars; keep the latest for the game thread.
        // The view still applies them as it would without this listener.
        View decor = getWindow().getDecorView();
        decor.setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View v, WindowInsets insets) {
                sSafeArea = readInsets(insets);
                return v.onApplyWindowInsets(insets);
            }
        });
        decor.requestApplyInsets();
    }

    /** Called by the game through JNI: a copy, so the caller owns what it reads. */
    public static int[] safeAreaInsets() {
        return sSafeArea.clone();
    }

    /** The larger of the cutout's and the system bars' inset on each side. */
    private static int[] readInsets(WindowInsets insets) {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            Insets i = insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            return new int[] {i.left, i.top, i.right, i.bottom};
        }
        int[] out = {
            insets.getSystemWindowInsetLeft(), insets.getSystemWindowInsetTop(),
            insets.getSystemWindowInsetRight(), insets.getSystemWindowInsetBottom()
        };
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                out[0] = Math.max(out[0], cutout.getSafeInsetLeft());
                out[1] = Math.max(out[1], cutout.getSafeInsetTop());
                out[2] = Math.max(out[2], cutout.getSafeInsetRight());
                out[3] = Math.max(out[3], cutout.getSafeInsetBottom());
            }
        }
        return out;
    }
}
