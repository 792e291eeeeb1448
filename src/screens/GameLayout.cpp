/*
 * Computes the rectangles of the HUD, inventory, chest and furnace from the window size alone,
 * keeping no state. LayoutHud and LayoutInventory take their scale from InterfaceScale and
 * multiply the unscaled sizes below by it. The filled InventoryLayout is then the input for tabs,
 * list cells, headings, chest cells and furnace parts, which follow it without seeing the window
 * size. Since y grows upwards, whatever is listed from the top is subtracted from yMax.
 */
#include "screens/GameLayout.h"

#include <algorithm>

namespace Kestrovan::Screens {
namespace {

constexpr float ReferenceWidth = 1280.0f;
constexpr float ReferenceHeight = 720.0f;
constexpr float CellSize = 44.0f;
constexpr float CellGap = 4.0f;
constexpr float BottomMargin = 8.0f;
constexpr float BarGap = 6.0f;
constexpr float CrosshairSize = 24.0f;
constexpr float MapSize = 160.0f;
constexpr float Margin = 10.0f;
constexpr float CloseSize = 28.0f;
constexpr float SelectorFrame = 3.0f;

}  // namespace

float InterfaceScale(int width, int height) {
    // The tighter side decides: 1920 x 1080 gives 1.5, and 1280 x 600 gives 0.833 from its height.
    // At 640 x 300 the result would be 0.417, so the floor of 0.5 applies.
    const float scale =
        std::min(static_cast<float>(width) / ReferenceWidth, static_cast<float>(height) / ReferenceHeight);
    return std::max(0.5f, scale);
}

HudLayout LayoutHud(int width, int height) {
    HudLayout layout;
    const float s = InterfaceScale(width, height);
    layout.scale = s;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cell = CellSize * s, gap = CellGap * s;
    // Eight cells have seven gaps between them: at scale 1 this is 8 * 44 + 7 * 4 = 380, so in a
    // 1280-pixel window the row starts at x = 450.
    const float barWidth = QuickBarCells * cell + (QuickBarCells - 1) * gap;
    const float left = (w - barWidth) * 0.5f;
    const float bottom = BottomMargin * s;
    const float frame = SelectorFrame * s;
    for (int i = 0; i < QuickBarCells; ++i) {
        const auto k = static_cast<std::size_t>(i);
        layout.cells[k] = {left + static_cast<float>(i) * (cell + gap), bottom, cell, cell};
        layout.selector[k] = {layout.cells[k].x - frame, bottom - frame, cell + 2.0f * frame,
                              cell + 2.0f * frame};
    }

    const float iconPitch = (HudLayout::IconSize + HudLayout::IconPadding) * s;
    const float barLength = iconPitch * HudLayout::BarIcons;
    const float iconHeight = HudLayout::IconSize * s;
    const float firstRow = bottom + cell + BarGap * s;
    const float secondRow = firstRow + iconHeight + BarGap * s;
    // Hunger and oxygen end at the quick bar's right edge: 450 + 380 - 180 = 650 at 1280 x 720.
    const float right = left + barWidth - barLength;
    layout.health = {left, firstRow, barLength, iconHeight};
    layout.armour = {left, secondRow, barLength, iconHeight};
    layout.hunger = {right, firstRow, barLength, iconHeight};
    layout.oxygen = {right, secondRow, barLength, iconHeight};

    const float cross = CrosshairSize * s;
    layout.crosshair = {(w - cross) * 0.5f, (h - cross) * 0.5f, cross, cross};
    const float map = MapSize * s, margin = Margin * s;
    layout.map = {w - margin - map, h - margin - map, map, map};
    const float close = CloseSize * s;
    layout.closeButton = {margin, h - margin - close, close, close};
    return layout;
}

InventoryLayout LayoutInventory(int width, int height, bool windowBeside) {
    InventoryLayout layout;
    const float s = InterfaceScale(width, height);
    layout.scale = s;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float pad = 16.0f * s, gap = 8.0f * s;
    layout.cellSize = CellSize * s;
    layout.cellPitch = (CellSize + CellGap) * s;
    layout.rowHeight = layout.cellPitch;
    layout.headingHeight = 24.0f * s;
    const float gridWidth = InventoryLayout::Columns * layout.cellPitch - CellGap * s;
    const float panelWidth = gridWidth + 2.0f * pad;
    const float panelHeight = 430.0f * s;
    const float armourWidth = layout.cellSize + 2.0f * pad;
    const float windowWidth = panelWidth;
    // The panels are centred as one block. At scale 1 that is 76 + 8 + 460 = 544 wide, or 1012
    // with a window beside, so the inventory stands further left when there is one.
    const float total = armourWidth + gap + panelWidth + (windowBeside ? gap + windowWidth : 0.0f);
    const float left = (w - total) * 0.5f;
    // Above the quick bar and its bars, which stay in view.
    const float hudTop = (BottomMargin + CellSize + 2.0f * BarGap + 2.0f * HudLayout::IconSize) * s;
    // The panel stands 30 units above centre: at 1280 x 720 that is 145 + 30 = 175, clear of the
    // HUD's limit of 104. The limit takes over only when the scale is held at 0.5 and the window
    // is under 289 pixels high.
    const float bottom = std::max(hudTop + gap, (h - panelHeight) * 0.5f + 30.0f * s);
    layout.armourPanel = {left, bottom + panelHeight - (4.0f * layout.cellPitch + 2.0f * pad), armourWidth,
                          4.0f * layout.cellPitch + 2.0f * pad};
    for (int i = 0; i < 4; ++i)
        layout.armourCells[static_cast<std::size_t>(i)] = {
            left + pad,
            layout.armourPanel.yMax() - pad - layout.cellSize - static_cast<float>(i) * layout.cellPitch,
            layout.cellSize, layout.cellSize};
    layout.panel = {left + armourWidth + gap, bottom, panelWidth, panelHeight};
    const float close = CloseSize * s;
    layout.closeButton = {layout.panel.xMax() - close - 6.0f * s, layout.panel.yMax() - close - 6.0f * s,
                          close, close};
    const float tabHeight = 28.0f * s;
    layout.firstTab = {layout.panel.x + pad, layout.panel.yMax() - pad * 0.5f - tabHeight, 80.0f * s,
                       tabHeight};
    layout.tabPitch = 84.0f * s;
    const float listTop = layout.firstTab.y - gap;
    layout.list = {layout.panel.x + pad, layout.panel.y + pad, gridWidth, listTop - (layout.panel.y + pad)};
    // The extra 30 units are a strip above the cells. ChestCell and LayoutFurnace allow for the
    // same 30, so all three must change together.
    const float windowHeight = ChestRows * layout.cellPitch + 2.0f * pad + 30.0f * s;
    layout.window = {layout.panel.xMax() + gap, layout.panel.yMax() - windowHeight, windowWidth,
                     windowHeight};
    layout.windowClose = {layout.window.xMax() - close - 6.0f * s, layout.window.yMax() - close - 6.0f * s,
                          close, close};
    return layout;
}

engine::Rect InventoryLayout::Tab(int index, int count) const {
    const float spacing = tabPitch - firstTab.width;
    // At 1280 x 720 the tabs share 410 pixels, counting one spacing after the last. Four keep the
    // pitch of 84; five get 410 / 5 = 82 and are 78 wide, so the last still ends 4 pixels before
    // the close button.
    const float room = closeButton.x - spacing - firstTab.x;
    const float pitch =
        count > 0 ? std::min(tabPitch, (room + spacing) / static_cast<float>(count)) : tabPitch;
    return {firstTab.x + static_cast<float>(index) * pitch, firstTab.y, pitch - spacing, firstTab.height};
}

engine::Rect InventoryLayout::ListHeading(int headings, int rowsAbove) const {
    const float top = list.yMax() - static_cast<float>(headings) * headingHeight -
                      static_cast<float>(rowsAbove) * rowHeight;
    return {list.x, top - headingHeight, list.width, headingHeight};
}

engine::Rect InventoryLayout::ListCell(int headings, int row, int column) const {
    // This is the cell's top edge; the rectangle starts a cell size lower, at its bottom edge.
    // With one heading above and row 0 at scale 1, the top is 24 below the list's.
    const float top =
        list.yMax() - static_cast<float>(headings) * headingHeight - static_cast<float>(row) * rowHeight;
    return {list.x + static_cast<float>(column) * cellPitch, top - cellSize, cellSize, cellSize};
}

engine::Rect ChestCell(const InventoryLayout& layout, int slot) {
    const float pad = 16.0f * layout.scale;
    // Slot 13 is row 1, column 4. The slot is not checked: 27 would give a fourth row, below the
    // window.
    const int row = slot / InventoryLayout::Columns, column = slot % InventoryLayout::Columns;
    const float top = layout.window.yMax() - pad - 30.0f * layout.scale;
    return {layout.window.x + pad + static_cast<float>(column) * layout.cellPitch,
            top - layout.cellSize - static_cast<float>(row) * layout.cellPitch, layout.cellSize,
            layout.cellSize};
}

FurnaceLayout LayoutFurnace(const InventoryLayout& layout) {
    FurnaceLayout furnace;
    const float s = layout.scale, c = layout.cellSize;
    const engine::Rect& win = layout.window;
    // Taking off half of the 30-unit strip centres the parts in the area beneath it. The input
    // stands above this line and the fuel below, with the flame between them; the arrow and output
    // are centred on it.
    const float middle = win.y + win.height * 0.5f - 15.0f * s;
    const float x = win.x + win.width * 0.5f - 2.0f * layout.cellPitch;
    furnace.input = {x, middle + 6.0f * s, c, c};
    furnace.flame = {x + (c - 16.0f * s) * 0.5f, middle - 18.0f * s, 16.0f * s, 16.0f * s};
    furnace.fuel = {x, middle - 24.0f * s - c, c, c};
    furnace.arrow = {x + layout.cellPitch + 12.0f * s, middle - 8.0f * s, 32.0f * s, 16.0f * s};
    furnace.output = {x + 3.0f * layout.cellPitch, middle - c * 0.5f, c, c};
    return furnace;
}

}  // namespace Kestrovan::Screens
