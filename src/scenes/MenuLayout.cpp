/*
 * Computes where each menu control sits, by plain arithmetic on the window size and with no stored
 * state, so equal arguments give equal rectangles. Centred places the panels; a panel's parts ask
 * for that panel again and add their offsets, so they move with it. Parts at the foot are measured
 * up from the panel's height and follow when a small window shrinks it, while row steps and button
 * sizes stay fixed.
 */
#include "scenes/MenuLayout.h"

#include <algorithm>

namespace Kestrovan::MenuLayout {
namespace {

// From one row to the next is height plus gap: 48 + 14 = 62 for menu buttons, 84 + 8 = 92 for
// world entries.
constexpr float ButtonHeight = 48;
constexpr float ButtonGap = 14;
constexpr float EntryHeight = 84;
constexpr float EntryGap = 8;
constexpr float PanelPadding = 20;

// A panel of the given size, centred and kept inside the window.
ScreenRect Centred(WindowSize window, float width, float height) {
    // Leaves at least 8 pixels on each side. A panel of 820 by 640 keeps its size in a 1280 by 720
    // window and sits at (230, 40); in 800 by 600 it becomes 784 by 584 at (8, 8).
    width = std::min(width, window.width - 16);
    height = std::min(height, window.height - 16);
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

}  // namespace

ScreenRect Title(WindowSize window) {
    // At a height of 720 the title starts at 60; in windows lower than 632 it stays at 16.
    return {window.width / 2 - 300, std::max(16.0f, window.height / 2 - 300), 600, 64};
}

ScreenRect MainMenuButton(WindowSize window, MenuButton button) {
    // Count stands last in the enum and so equals the number of buttons; a button added before it
    // is included in the centring.
    const auto count = static_cast<float>(MenuButton::Count);
    const float total = count * ButtonHeight + (count - 1) * ButtonGap;
    // Sits 40 below the centred place to make room for the title. For six buttons total is 6 * 48
    // + 5 * 14 = 358, so a height of 720 gives a top of 221. The limit of 96 keeps clear of the
    // title, which ends at 80 when it is at its highest.
    const float top = std::max(96.0f, (window.height - total) / 2 + 40);
    const auto i = static_cast<float>(button);
    return {window.width / 2 - 160, top + i * (ButtonHeight + ButtonGap), 320, ButtonHeight};
}

ScreenRect WorldPanel(WindowSize window) {
    return Centred(window, 820, 640);
}

ScreenRect WorldEntry(WindowSize window, std::int32_t position) {
    const ScreenRect panel = WorldPanel(window);
    // The heading takes the first 64 pixels. In the full 640-high panel the fifth entry ends at 64
    // + 4 * 92 + 84 = 516, above the foot buttons at 572; a sixth would end at 608 and cover them.
    return {panel.x + PanelPadding, panel.y + 64 + static_cast<float>(position) * (EntryHeight + EntryGap),
            panel.width - 2 * PanelPadding, EntryHeight};
}

ScreenRect WorldEntryNumber(WindowSize window, std::int32_t position) {
    const ScreenRect entry = WorldEntry(window, position);
    return {entry.x + 10, entry.y + 10, 64, 64};
}

ScreenRect WorldEntryName(WindowSize window, std::int32_t position) {
    const ScreenRect entry = WorldEntry(window, position);
    return {entry.x + 90, entry.y + 10, 300, 34};
}

ScreenRect WorldEntryDate(WindowSize window, std::int32_t position) {
    const ScreenRect entry = WorldEntry(window, position);
    return {entry.x + 90, entry.y + 50, 300, 24};
}

ScreenRect WorldEntryBar(WindowSize window, std::int32_t position, std::int32_t row) {
    const ScreenRect entry = WorldEntry(window, position);
    // Rows are 24 apart and 20 high, so row 2 ends at 8 + 48 + 20 = 76, inside the entry's 84.
    return {entry.x + 410, entry.y + 8 + static_cast<float>(row) * 24, 170, 20};
}

ScreenRect WorldEntryPlay(WindowSize window, std::int32_t position) {
    const ScreenRect entry = WorldEntry(window, position);
    return {entry.x + entry.width - 180, entry.y + 20, 84, 44};
}

ScreenRect WorldEntryDelete(WindowSize window, std::int32_t position) {
    const ScreenRect entry = WorldEntry(window, position);
    return {entry.x + entry.width - 88, entry.y + 20, 78, 44};
}

ScreenRect WorldEntryCreate(WindowSize window, std::int32_t position) {
    const ScreenRect entry = WorldEntry(window, position);
    // Covers the same strip as Play and Delete together: 84 + 8 between them + 78 = 170.
    return {entry.x + entry.width - 180, entry.y + 20, 170, 44};
}

ScreenRect WorldNewButton(WindowSize window) {
    const ScreenRect panel = WorldPanel(window);
    // Starting 68 above the panel's end with a height of 48 leaves the usual padding of 20 below;
    // the page's other foot buttons share this line.
    return {panel.x + PanelPadding, panel.y + panel.height - 68, 200, ButtonHeight};
}

ScreenRect WorldBackButton(WindowSize window) {
    const ScreenRect panel = WorldPanel(window);
    return {panel.x + panel.width - PanelPadding - 160, panel.y + panel.height - 68, 160, ButtonHeight};
}

ScreenRect WorldPreviousPage(WindowSize window) {
    const ScreenRect panel = WorldPanel(window);
    // This and WorldNextPage lie 10 to either side of the panel's middle.
    return {panel.x + panel.width / 2 - 110, panel.y + panel.height - 68, 100, ButtonHeight};
}

ScreenRect WorldNextPage(WindowSize window) {
    const ScreenRect panel = WorldPanel(window);
    return {panel.x + panel.width / 2 + 10, panel.y + panel.height - 68, 100, ButtonHeight};
}

ScreenRect ConfirmPanel(WindowSize window) {
    return Centred(window, 440, 210);
}

ScreenRect ConfirmYes(WindowSize window) {
    const ScreenRect panel = ConfirmPanel(window);
    return {panel.x + 40, panel.y + panel.height - 70, 150, ButtonHeight};
}

ScreenRect ConfirmNo(WindowSize window) {
    const ScreenRect panel = ConfirmPanel(window);
    return {panel.x + panel.width - 190, panel.y + panel.height - 70, 150, ButtonHeight};
}

ScreenRect OptionsPanel(WindowSize window) {
    return Centred(window, 520, 600);
}

ScreenRect OptionsSliderLabel(WindowSize window, std::int32_t slider) {
    const ScreenRect panel = OptionsPanel(window);
    return {panel.x + 40, panel.y + 76 + static_cast<float>(slider) * 56, 140, 32};
}

ScreenRect OptionsSlider(WindowSize window, std::int32_t slider) {
    const ScreenRect panel = OptionsPanel(window);
    // Ends 40 short of the panel's right edge. The slider begins 6 lower than its label but is 12
    // less high, so both have the same middle line, 92 below the panel's top for slider 0.
    return {panel.x + 190, panel.y + 82 + static_cast<float>(slider) * 56, panel.width - 230, 20};
}

ScreenRect OptionsButtonRect(WindowSize window, OptionsButton button) {
    const ScreenRect panel = OptionsPanel(window);
    const auto i = static_cast<float>(button);
    // The steps are 60 here, not the main menu's 62. Close, button 5, spans 496 to 544 of the full
    // 600-high panel.
    return {panel.x + panel.width / 2 - 150, panel.y + 196 + i * (ButtonHeight + 12), 300, ButtonHeight};
}

ScreenRect VideoRangeMinus(WindowSize window) {
    const ScreenRect panel = OptionsPanel(window);
    // Minus, label and plus are 60, 160 and 60 wide with gaps of 10: together 300, the width of
    // the Back button under them.
    return {panel.x + panel.width / 2 - 150, panel.y + 160, 60, ButtonHeight};
}

ScreenRect VideoRangeLabel(WindowSize window) {
    const ScreenRect panel = OptionsPanel(window);
    return {panel.x + panel.width / 2 - 80, panel.y + 160, 160, ButtonHeight};
}

ScreenRect VideoRangePlus(WindowSize window) {
    const ScreenRect panel = OptionsPanel(window);
    return {panel.x + panel.width / 2 + 90, panel.y + 160, 60, ButtonHeight};
}

ScreenRect VideoBack(WindowSize window) {
    const ScreenRect panel = OptionsPanel(window);
    return {panel.x + panel.width / 2 - 150, panel.y + panel.height - 80, 300, ButtonHeight};
}

ScreenRect KeyPanel(WindowSize window) {
    return Centred(window, 960, 620);
}

ScreenRect KeyButton(WindowSize window, std::int32_t action) {
    const ScreenRect panel = KeyPanel(window);
    constexpr std::int32_t Rows = 7;
    const float columnWidth = (panel.width - 2 * PanelPadding) / 3;
    // Fills a column before starting the next: action 9 goes to column 1, row 2. The division must
    // be done on integers, before the cast, or 9 / 7 would shift the button by a fraction of a
    // column. Three columns of seven hold actions 0 to 20; a greater number lands right of the
    // panel.
    const auto column = static_cast<float>(action / Rows);
    const auto row = static_cast<float>(action % Rows);
    return {panel.x + PanelPadding + column * columnWidth + 6, panel.y + 64 + row * 62, columnWidth - 12, 54};
}

ScreenRect KeyClose(WindowSize window) {
    const ScreenRect panel = KeyPanel(window);
    return {panel.x + panel.width / 2 - 100, panel.y + panel.height - 68, 200, ButtonHeight};
}

ScreenRect StatsPanel(WindowSize window) {
    return Centred(window, 560, 600);
}

ScreenRect StatsRow(WindowSize window, std::int32_t row) {
    const ScreenRect panel = StatsPanel(window);
    // Ten rows end at 64 + 9 * 44 + 40 = 500, above the Close button at 532 in the full panel.
    return {panel.x + PanelPadding, panel.y + 64 + static_cast<float>(row) * 44,
            panel.width - 2 * PanelPadding, 40};
}

ScreenRect StatsClose(WindowSize window) {
    const ScreenRect panel = StatsPanel(window);
    return {panel.x + panel.width / 2 - 100, panel.y + panel.height - 68, 200, ButtonHeight};
}

ScreenRect ConsentPanel(WindowSize window) {
    return Centred(window, 680, 300);
}

ScreenRect ConsentButton(WindowSize window, std::int32_t button) {
    const ScreenRect panel = ConsentPanel(window);
    // Three buttons fill the 680 width evenly: the third ends at 40 + 2 * 210 + 180 = 640, leaving
    // 40 as on the left.
    return {panel.x + 40 + static_cast<float>(button) * 210, panel.y + panel.height - 80, 180, ButtonHeight};
}

ScreenRect SmallPanel(WindowSize window) {
    return Centred(window, 520, 300);
}

ScreenRect SmallPanelClose(WindowSize window) {
    const ScreenRect panel = SmallPanel(window);
    return {panel.x + panel.width / 2 - 100, panel.y + panel.height - 68, 200, ButtonHeight};
}

}  // namespace Kestrovan::MenuLayout
