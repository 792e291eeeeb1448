#pragma once
// Where the game's screens stand, as functions of the window size: rectangles in canvas pixels
// from the bottom-left (one unit a pixel). Pure, so tests ask them what a screenshot must show.
#include <array>

#include "engine/render/Rect.h"

namespace Kestrovan::Screens {

inline constexpr int QuickBarCells = 8;

// The size of one interface pixel: 1 at 1280 x 720, smaller or larger with the window, never
// below half (the smallest window stays readable).
float InterfaceScale(int width, int height);

struct HudLayout {
    float scale = 1.0f;
    std::array<engine::Rect, QuickBarCells> cells{};
    // One bar each: its icons run left to right from the rectangle's left edge.
    engine::Rect health, armour, hunger, oxygen;
    engine::Rect crosshair;
    // The mini-map's place, top right.
    engine::Rect map;
    // Closes the game from the HUD (top left).
    engine::Rect closeButton;
    // One bar's icon size and pitch in canvas pixels, for the bars' art of IconSize pixels.
    static constexpr int BarIcons = 10;
    static constexpr float IconSize = 16.0f;
    static constexpr float IconPadding = 2.0f;
};

HudLayout LayoutHud(int width, int height);

}  // namespace Kestrovan::Screens
