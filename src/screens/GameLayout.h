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
    // The selector's frame around each cell.
    std::array<engine::Rect, QuickBarCells> selector{};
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

// The inventory screen with the armour panel on its left; with a window beside it (chest or
// furnace) the pair is centred together and the window stands on the right.
struct InventoryLayout {
    static constexpr int Columns = 9;
    static constexpr int MinRows = 2;
    float scale = 1.0f;
    engine::Rect panel;
    engine::Rect closeButton;
    // The first tab; tab i stands tabPitch further right.
    engine::Rect firstTab;
    float tabPitch = 0.0f;
    // The scrolled list of headings and rows (its top is the list's start).
    engine::Rect list;
    float headingHeight = 0.0f;
    float rowHeight = 0.0f;
    float cellSize = 0.0f;
    float cellPitch = 0.0f;
    engine::Rect armourPanel;
    std::array<engine::Rect, 4> armourCells{};
    // The chest or furnace window.
    engine::Rect window;
    engine::Rect windowClose;

    // Tab `index` of `count`: at tabPitch while they fit before the close button, closer and
    // narrower when more would run past it.
    engine::Rect Tab(int index, int count) const;
    // A cell of the list scrolled to the top: `row` rows and `headings` headings above it.
    engine::Rect ListCell(int headings, int row, int column) const;
    engine::Rect ListHeading(int headings, int rowsAbove) const;
};

InventoryLayout LayoutInventory(int width, int height, bool windowBeside);

// The chest window's cells (9 to a row from the top left) inside InventoryLayout::window.
engine::Rect ChestCell(const InventoryLayout& layout, int slot);
inline constexpr int ChestRows = 3;

// The furnace window's parts inside InventoryLayout::window.
struct FurnaceLayout {
    engine::Rect input, fuel, output, arrow, flame;
};
FurnaceLayout LayoutFurnace(const InventoryLayout& layout);

}  // namespace Kestrovan::Screens
