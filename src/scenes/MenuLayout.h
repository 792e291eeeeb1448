#pragma once
// Where the menu screens' parts sit, as functions of the window size: rectangles in window
// pixels from the top-left corner (the coordinates of screenshots and of the input script's
// `mouse at`). The screens are built from these and the tests look at the same rectangles.
#include <cstdint>

namespace Kestrovan::MenuLayout {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    float CentreX() const { return x + width / 2; }
    float CentreY() const { return y + height / 2; }
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct WindowSize {
    float width = 1280, height = 720;
};

// The main menu's buttons, top to bottom.
enum class MenuButton : std::int32_t {
    SinglePlayer,
    Multiplayer,
    Characters,
    Options,
    Statistics,
    Quit,
    Count
};

ScreenRect Title(WindowSize window);
ScreenRect MainMenuButton(WindowSize window, MenuButton button);

// World select: the panel, an entry at a place of the page (0..pageSize-1) and its parts, and
// the controls under the list.
inline constexpr std::int32_t WorldPageSize = 5;
ScreenRect WorldPanel(WindowSize window);
ScreenRect WorldEntry(WindowSize window, std::int32_t position);
ScreenRect WorldEntryNumber(WindowSize window, std::int32_t position);
ScreenRect WorldEntryName(WindowSize window, std::int32_t position);
ScreenRect WorldEntryDate(WindowSize window, std::int32_t position);
// Vitals: health, armour, hunger rows (0, 1, 2).
ScreenRect WorldEntryBar(WindowSize window, std::int32_t position, std::int32_t row);
ScreenRect WorldEntryPlay(WindowSize window, std::int32_t position);
ScreenRect WorldEntryDelete(WindowSize window, std::int32_t position);
// The empty face's "New world" button.
ScreenRect WorldEntryCreate(WindowSize window, std::int32_t position);
ScreenRect WorldNewButton(WindowSize window);
ScreenRect WorldBackButton(WindowSize window);
ScreenRect WorldPreviousPage(WindowSize window);
ScreenRect WorldNextPage(WindowSize window);

ScreenRect ConfirmPanel(WindowSize window);
ScreenRect ConfirmYes(WindowSize window);
ScreenRect ConfirmNo(WindowSize window);

// Options: the panel; its buttons (0 video, 1 keys, 2 consent reset, 3 main menu, 4 quit,
// 5 close); the two sliders (0 music, 1 sounds); the video panel's controls.
enum class OptionsButton : std::int32_t { Video, Keys, ResetConsent, MainMenu, Quit, Close, Count };
ScreenRect OptionsPanel(WindowSize window);
ScreenRect OptionsButtonRect(WindowSize window, OptionsButton button);
ScreenRect OptionsSlider(WindowSize window, std::int32_t slider);
ScreenRect OptionsSliderLabel(WindowSize window, std::int32_t slider);
ScreenRect VideoRangeMinus(WindowSize window);
ScreenRect VideoRangeLabel(WindowSize window);
ScreenRect VideoRangePlus(WindowSize window);
ScreenRect VideoBack(WindowSize window);

// Key binding: one button per action, in three columns.
ScreenRect KeyPanel(WindowSize window);
ScreenRect KeyButton(WindowSize window, std::int32_t action);
ScreenRect KeyClose(WindowSize window);

// Statistics: ten rows.
ScreenRect StatsPanel(WindowSize window);
ScreenRect StatsRow(WindowSize window, std::int32_t row);
ScreenRect StatsClose(WindowSize window);

// The consent screen: its panel and up to three buttons in a row (left to right).
ScreenRect ConsentPanel(WindowSize window);
ScreenRect ConsentButton(WindowSize window, std::int32_t button);

// The multiplayer and character panels.
ScreenRect SmallPanel(WindowSize window);
ScreenRect SmallPanelClose(WindowSize window);

}  // namespace Kestrovan::MenuLayout
