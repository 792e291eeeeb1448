/*
 * Builds the options, statistics and key binding screens, which the main menu and the game share,
 * and connects them and the player screen to the game's UIManager. The menu calls
 * BuildSharedScreens directly; the game calls BuildGameMenuScreens, which adds the player screen
 * first and then registers how each panel opens and closes. Roots stay inactive until their parts
 * are set. Statistic rows and key buttons are not made here but by functions the screens are
 * given, and the registered calls find their screen through its Instance when they run.
 */
#include "scenes/MenuScreensBuild.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/transitions/TransitionalObject.h"
#include "scenes/MenuWidgets.h"
#include "screens/CellView.h"
#include "screens/ChangeKeyButton.h"
#include "screens/InventoryScreen.h"
#include "screens/KeyBindingScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/PlayerScreen.h"
#include "screens/StatisticUIItem.h"
#include "screens/StatsScreen.h"
#include "screens/UIManager.h"

namespace Kestrovan {
namespace {

using namespace MenuLayout;
using namespace MenuWidgets;
using Screens::KeyBindingScreen;
using Screens::OptionsScreen;
using Screens::StatsScreen;

// Keeps the option screen's calls to itself: its Instance is the screen being built.
OptionsScreen& Options() {
    // Needs Instance to be set. BuildOptionsScreen does that before it makes the first control,
    // and only that screen's controls come through here.
    return *OptionsScreen::Instance;
}

}  // namespace

void BuildOptionsScreen(engine::Transform& canvas, WindowSize window) {
    engine::GameObject& root = Group("Options Screen", canvas);
    // Built inactive: the screen wakes once its parts are set.
    root.SetActive(false);
    auto& screen = root.AddComponent<OptionsScreen>();
    // Set by hand because the root is still inactive, while the controls made below already reach
    // the screen through Options().
    OptionsScreen::Instance = &screen;
    Panel(root.transform(), OptionsPanel(window));
    const ScreenRect panel = OptionsPanel(window);
    Label(root.transform(), {panel.x, panel.y + 16, panel.width, 40}, "Options", 30);

    // This group and the video group below share one panel and overlap: the second slider's label
    // spans 132 to 164 from the panel's top and the range buttons start at 160. Only one of the
    // two should be on at a time.
    engine::GameObject& buttons = Group("Main Buttons", root.transform());
    screen.mainButtons = &buttons;
    const char* sliderNames[] = {"Music", "Sounds"};
    for (std::int32_t i = 0; i < 2; ++i) {
        Label(buttons.transform(), OptionsSliderLabel(window, i), sliderNames[i], 20,
              engine::TextAnchor::MiddleLeft);
        // The function keeps its own copy of i, as the loop variable is gone when the slider
        // moves. Slider 0 is music and 1 is sounds, both here and where the pointer is stored
        // below.
        engine::Slider& slider = MakeSlider(buttons.transform(), OptionsSlider(window, i), [i](float value) {
            if (i == 0)
                Options().UpdateMusicVolume(value);
            else
                Options().UpdateSoundEffectsVolume(value);
        });
        (i == 0 ? screen.musicSlider : screen.soundEffectsSlider) = &slider;
    }
    // This helper may capture by reference because it is used only inside this builder. The click
    // function it makes lives on with the button and therefore copies the method pointer.
    auto button = [&](OptionsButton which, const char* text,
                      void (OptionsScreen::*click)()) -> engine::Button& {
        return MakeButton(buttons.transform(), OptionsButtonRect(window, which), text,
                          [click] { (Options().*click)(); });
    };
    button(OptionsButton::Video, "Video", &OptionsScreen::ShowVideoOptions);
    button(OptionsButton::Keys, "Keys", &OptionsScreen::ShowKeyBinding);
    // Kept as an object, not as a button, so the screen can show or hide the whole of it.
    screen.resetConsentButton =
        &button(OptionsButton::ResetConsent, "Reset consent", &OptionsScreen::ResetConsent).gameObject();
    engine::Button& menu = button(OptionsButton::MainMenu, "Main menu", &OptionsScreen::ReturnToMainMenu);
    engine::Button& quit = button(OptionsButton::Quit, "Quit game", &OptionsScreen::QuitGame);
    button(OptionsButton::Close, "Close", &OptionsScreen::ClickedCloseButton);
    screen.mainMenuButton = &menu;
    screen.quitButton = &quit;
    // Image and text are looked up, not made here: this relies on MakeButton putting the picture
    // on the button's own object and the caption on it or below it. With them the screen can
    // change the look of these two buttons as well as their use.
    screen.mainMenuImage = menu.gameObject().GetComponent<engine::Image>();
    screen.quitImage = quit.gameObject().GetComponent<engine::Image>();
    screen.mainMenuText = menu.gameObject().GetComponentInChildren<engine::Text>();
    screen.quitText = quit.gameObject().GetComponentInChildren<engine::Text>();

    engine::GameObject& video = Group("Video Options", root.transform());
    screen.videoOptions = &video;
    Label(video.transform(), {panel.x, panel.y + 100, panel.width, 36}, "View distance (chunks)", 22);
    MakeButton(video.transform(), VideoRangeMinus(window), "-", [] { Options().MinusChunkDistance(); });
    // "16" is only a starting text; the screen keeps the label to write the real distance into it.
    screen.chunkDistanceLabel = &Label(video.transform(), VideoRangeLabel(window), "16", 28);
    MakeButton(video.transform(), VideoRangePlus(window), "+", [] { Options().PlusChunkDistance(); });
    MakeButton(video.transform(), VideoBack(window), "Back", [] { Options().HideVideoOptions(); });
    // Switched off before the root goes on, so the screen opens on its main buttons.
    video.SetActive(false);
    root.SetActive(true);
}

void BuildKeyBindingScreen(engine::Transform& canvas, WindowSize window) {
    engine::GameObject& root = Group("Key Binding Screen", canvas);
    root.SetActive(false);
    auto& screen = root.AddComponent<KeyBindingScreen>();
    // Dims the options it is opened from, and keeps their buttons from the clicks.
    Fill(root.transform(), {0, 0, window.width, window.height}, engine::Color(0, 0, 0, 0.45f));
    const ScreenRect back = KeyPanel(window);
    // An opaque grey sheet, 8 smaller than the panel on each side so that it does not stick out at
    // the rim. It keeps the dimmed options from showing through wherever the panel's picture is
    // not solid.
    Fill(root.transform(), {back.x + 8, back.y + 8, back.width - 16, back.height - 16},
         engine::Color(0.78f, 0.78f, 0.78f, 1.0f));
    Panel(root.transform(), KeyPanel(window));
    const ScreenRect panel = KeyPanel(window);
    Label(root.transform(), {panel.x, panel.y + 14, panel.width, 40}, "Keys", 30);
    engine::Transform* parent = &root.transform();
    // Makes the button for one action when the screen asks for it, which may be after this builder
    // has returned; hence the copied pointer and window size. The object's name and its place both
    // follow from the action's number.
    screen.createButton = [parent, window](std::int32_t action) -> Screens::ChangeKeyButton& {
        const ScreenRect rect = KeyButton(window, action);
        engine::GameObject& slot = Group("Key " + std::to_string(action), *parent);
        // Made before the button and 3 larger on each side, so the button covers its middle and
        // only a yellow rim shows. It starts switched off, and ChangeKeyButton gets the object to
        // switch.
        engine::Image& highlight =
            Fill(slot.transform(), {rect.x - 3, rect.y - 3, rect.width + 6, rect.height + 6},
                 engine::Color(1.0f, 0.85f, 0.2f, 1.0f));
        highlight.gameObject().SetActive(false);
        // MakeButton wants a click function before the ChangeKeyButton exists, so it gets an empty
        // one. Once the component is there, the listeners are cleared and the real one is added,
        // leaving a single action per click.
        engine::Button& button = MakeButton(slot.transform(), rect, "", [] {});
        auto& change = button.gameObject().AddComponent<Screens::ChangeKeyButton>();
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([&change] { change.ButtonClicked(); });
        change.highlight = &highlight.gameObject();
        // Children of the button are placed from its own corner, so x starts at 10 and not at
        // rect.x. On a button 300 wide the action's name is 186 wide, and the key's name runs from
        // 186 to 290, which leaves 10 at the right.
        change.label = &Label(button.transform(), {10, 0, rect.width * 0.62f, rect.height}, "", 16,
                              engine::TextAnchor::MiddleLeft, LightText);
        change.keyName =
            &Label(button.transform(), {rect.width * 0.62f, 0, rect.width * 0.38f - 10, rect.height}, "", 18,
                   engine::TextAnchor::MiddleRight, engine::Color(1.0f, 0.9f, 0.5f, 1.0f));
        return change;
    };
    MakeButton(root.transform(), KeyClose(window), "Close", [] {
        // Checked at the click, since the screen may be gone by then.
        if (KeyBindingScreen::Instance != nullptr) KeyBindingScreen::Instance->ClickedCloseButton();
    });
    root.SetActive(true);
}

void BuildStatsScreen(engine::Transform& canvas, WindowSize window) {
    engine::GameObject& root = Group("Stats Screen", canvas);
    root.SetActive(false);
    auto& screen = root.AddComponent<StatsScreen>();
    Panel(root.transform(), StatsPanel(window));
    const ScreenRect panel = StatsPanel(window);
    Label(root.transform(), {panel.x, panel.y + 14, panel.width, 40}, "Statistics", 30);
    engine::Transform* parent = &root.transform();
    // Makes one statistic's row at its place in the list. As with the key buttons, all it needs is
    // captured by value.
    screen.createRow = [parent, window](std::int32_t position) -> Screens::StatisticUIItem& {
        const ScreenRect rect = StatsRow(window, position);
        engine::GameObject& row = Group("Statistic " + std::to_string(position), *parent);
        // The row needs its own switch, as it may be made when the root is already on and would
        // otherwise wake without its parts. It is returned still inactive, so showing it is up to
        // the caller.
        row.SetActive(false);
        auto& item = row.AddComponent<Screens::StatisticUIItem>();
        item.transition = &Appearance(row, 0.15f);
        // Made first so that both texts are drawn over it.
        item.backing = &Fill(row.transform(), rect, engine::Color(0.3f, 0.32f, 0.4f, 1.0f));
        item.title = &Label(row.transform(), {rect.x + 14, rect.y, rect.width * 0.7f, rect.height}, "", 20,
                            engine::TextAnchor::MiddleLeft, LightText);
        // Title and count share the row 70 to 30. In a row 520 wide the count runs from 364 to
        // 506, 14 short of the right edge, matching the title's 14 at the left.
        item.count =
            &Label(row.transform(), {rect.x + rect.width * 0.7f, rect.y, rect.width * 0.3f - 14, rect.height},
                   "", 20, engine::TextAnchor::MiddleRight, LightText);
        return item;
    };
    MakeButton(root.transform(), StatsClose(window), "Close", [] {
        if (StatsScreen::Instance != nullptr) StatsScreen::Instance->ClickedCloseButton();
    });
    root.SetActive(true);
}

void BuildSharedScreens(engine::Transform& canvas, WindowSize window) {
    BuildOptionsScreen(canvas, window);
    BuildStatsScreen(canvas, window);
    // Last: drawn over the options it is opened from.
    BuildKeyBindingScreen(canvas, window);
}

namespace {

// The armour cells are drawn by the inventory's armour panel; the player screen answers for
// them (and keeps a cell of its own for any the panel does not draw).
void BuildPlayerScreen(engine::Transform& canvas, const Screens::InventoryScreen* inventory) {
    engine::GameObject& root = Group("Player Screen", canvas);
    root.SetActive(false);
    auto& screen = root.AddComponent<Screens::PlayerScreen>();
    // Without an inventory the five armour fields are left as the component made them.
    if (inventory != nullptr) {
        // The argument asks for inactive objects too; without it, the cells of an inventory that
        // is closed at this moment would be missed.
        for (Screens::CellView* view :
             inventory->gameObject().GetComponentsInChildren<Screens::CellView>(true)) {
            // Reads the cell at once, so the inventory's views must have their cells before this
            // builder runs. The player screen only borrows the pointers, and both screens then
            // work on the same cells.
            ItemCell* cell = view->cell;
            // Sorted by the kind of slot and not by order on the screen. If two cells had the same
            // kind, the later one would be used; cells of other kinds are passed over.
            switch (cell->inventoryType) {
                case InventorySlotKind::Helmet:
                    screen.helmet = cell;
                    break;
                case InventorySlotKind::ChestPiece:
                    screen.chestPiece = cell;
                    break;
                case InventorySlotKind::Legs:
                    screen.legs = cell;
                    break;
                case InventorySlotKind::Boots:
                    screen.boots = cell;
                    break;
                case InventorySlotKind::Hands:
                    screen.hands = cell;
                    break;
                default:
                    break;
            }
        }
    }
    root.SetActive(true);
}

}  // namespace

void BuildGameMenuScreens(engine::Transform& canvas, Screens::UIManager& screens,
                          const Screens::InventoryScreen* inventory) {
    // Read once, so the screens keep the layout for the window size at this moment.
    const WindowSize window{static_cast<float>(engine::Screen::width),
                            static_cast<float>(engine::Screen::height)};
    // Comes before the shared screens so that those are drawn over it.
    BuildPlayerScreen(canvas, inventory);
    BuildSharedScreens(canvas, window);
    // Each panel gets a pair of functions, the first to open it and the second to close it. They
    // capture nothing and do nothing while the screen is absent, so they can stay registered when
    // a screen goes.
    screens.Calls(Screens::Panel::Player) = {[](bool) {
                                                 if (Screens::PlayerScreen::Instance != nullptr)
                                                     Screens::PlayerScreen::Instance->Show();
                                             },
                                             [] {
                                                 if (Screens::PlayerScreen::Instance != nullptr)
                                                     Screens::PlayerScreen::Instance->Hide();
                                             }};
    using Screens::Panel;
    // Options opens through Open, where the other panels use Show.
    screens.Calls(Panel::Options) = {[](bool) {
                                         if (OptionsScreen::Instance != nullptr)
                                             OptionsScreen::Instance->Open();
                                     },
                                     [] {
                                         if (OptionsScreen::Instance != nullptr)
                                             OptionsScreen::Instance->Hide();
                                     }};
    // The only panel that uses the flag: Show is told whether the statistics were opened from the
    // menu.
    screens.Calls(Panel::Stats) = {[](bool fromMenu) {
                                       if (StatsScreen::Instance != nullptr)
                                           StatsScreen::Instance->Show(fromMenu);
                                   },
                                   [] {
                                       if (StatsScreen::Instance != nullptr) StatsScreen::Instance->Hide();
                                   }};
    screens.Calls(Panel::KeyBinding) = {[](bool) {
                                            if (KeyBindingScreen::Instance != nullptr)
                                                KeyBindingScreen::Instance->Show();
                                        },
                                        [] {
                                            if (KeyBindingScreen::Instance != nullptr)
                                                KeyBindingScreen::Instance->Hide();
                                        }};
}

}  // namespace Kestrovan
