#pragma once
// The widgets a player can press on screen right now: every shown rectangle
// under a screen canvas with something on it that takes pointers (buttons,
// toggles, sliders, the touch sticks and the fire button). The state dump
// lists them and the layout test measures them, so both see the same set.
#include <string>
#include <vector>

#include "platform/Rect.h"
#include "platform/Scene.h"

struct ScreenWidget {
    std::string name; // the object's path
    // Window pixels with the origin at the top-left (y down), as a screenshot
    // is read; the engine's own screen points count from the bottom-left.
    tvx::Rect rect;
    bool interactable = true;
};

// In scene order (each root, then its children, depth first).
std::vector<ScreenWidget> screenWidgets(const tvx::Scene& scene);

// A screen rectangle (origin bottom-left) in window pixels from the top-left.
tvx::Rect toWindowPixels(const tvx::Rect& screenRect);
