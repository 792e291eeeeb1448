/*
 * Builds the screens that belong to the main menu alone: the button list, the multiplayer and
 * character panels, the world list and the question before a world is deleted. Each builder
 * switches its root off, adds the screen component and its parts, and switches the root on last,
 * so that the component finds its parts when it wakes. Positions come from MenuLayout and the
 * widgets from MenuWidgets. Clicks return to the screens through Call, except those of a world
 * entry, which go to that entry's own SaveFileUI. The world list makes its entries through
 * functions it is given here.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/transitions/TransitionGroup.h"
#include "framework/widgets/IconProgressBar.h"
#include "scenes/MenuScreensBuild.h"
#include "scenes/MenuWidgets.h"
#include "screens/CharacterSelectScreen.h"
#include "screens/ConfirmPopUp.h"
#include "screens/MainMenuScreen.h"
#include "screens/MultiplayerScreen.h"
#include "screens/SaveFileUI.h"
#include "screens/SlotText.h"
#include "screens/WorldSelectScreen.h"

namespace Kestrovan {
namespace {

using namespace MenuLayout;
using namespace MenuWidgets;
using Screens::SaveFileUI;
using Screens::WorldSelectScreen;

// Runs a screen's method on its Instance, looked up at the click and not when the button is made,
// so a click does nothing while the screen is absent. Screen is deduced as the class that declares
// the method, so that class must have the static Instance.
template <class Screen, class... Args>
void Call(void (Screen::*operation)(Args...), Args... args) {
    if (Screen::Instance != nullptr) (Screen::Instance->*operation)(args...);
}

// A row of icons for one vital, on the icons of the generated art.
OrvendaFramework::IconProgressBar& VitalBar(engine::Transform& parent, const ScreenRect& rect,
                                            std::string_view icon, float maximum) {
    engine::GameObject& object = engine::GameObject::Create(std::string(icon) + " Bar", &parent);
    Place(object, rect);
    // The bar places its icons from its left middle.
    engine::RectTransform& at = engine::RectTransform::Of(object);
    // With the pivot at the left middle, the position below has to name that point and not the top
    // left corner.
    at.SetPivot({0.0f, 0.5f});
    // The interface counts y upwards and ScreenRect downwards, hence the minus. A bar at (660,
    // 112) with a height of 20 goes to (660, -122).
    at.SetAnchoredPosition({rect.x, -(rect.y + rect.height / 2)});
    auto& bar = object.AddComponent<OrvendaFramework::IconProgressBar>();
    bar.maxIcons = 10;
    bar.maxValue = maximum;
    bar.showFractions = true;
    bar.padding = 2.0f;
    bar.mainImage = UiSprite(icon);
    // The backing picture is found by name: "heart" goes with "heart_backing", so a new vital
    // needs both pictures.
    bar.backingImage = UiSprite(std::string(icon) + "_backing");
    return bar;
}

// Makes both faces of an entry, one over the other, and gives each to the SaveFileUI in its own
// field. The click functions hold a reference to that component; it sits on the root above the
// buttons, so it has to stay there as long as they can be clicked.
SaveFileUI& MakeEntry(engine::Transform& list, WindowSize window) {
    // Made for position 0; placeEntry moves the whole entry to its row.
    engine::GameObject& root = Group("Save Slot", list);
    root.SetActive(false);
    auto& entry = root.AddComponent<SaveFileUI>();
    entry.transition = &Appearance(root, 0.2f);
    engine::Transform& at = root.transform();
    Panel(at, WorldEntry(window, 0), "slot");

    engine::GameObject& empty = Group("Empty Face", at);
    entry.emptySlotUI = &empty;
    Panel(empty.transform(), WorldEntryNumber(window, 0), "button");
    // Labels made with no text are kept in fields of the entry, for their words depend on the
    // slot; fixed words such as "Empty slot" are not kept.
    entry.emptyNumberLabel = &Label(empty.transform(), WorldEntryNumber(window, 0), "", 26,
                                    engine::TextAnchor::MiddleCenter, LightText);
    Label(empty.transform(), WorldEntryName(window, 0), "Empty slot", 22, engine::TextAnchor::MiddleLeft,
          LightText);
    MakeButton(empty.transform(), WorldEntryCreate(window, 0), "New world",
               [&entry] { entry.ClickedNewWorld(); });

    engine::GameObject& full = Group("Full Face", at);
    entry.fullSlotUI = &full;
    Panel(full.transform(), WorldEntryNumber(window, 0), "button");
    entry.fileNumberLabel = &Label(full.transform(), WorldEntryNumber(window, 0), "", 26,
                                   engine::TextAnchor::MiddleCenter, LightText);
    // The name is a field and not a label, so a world is renamed in its row. Typing is limited to
    // the length set by SlotText, and the end of an edit goes to FinishedEditingName.
    entry.worldNameLabel = &MakeField(full.transform(), WorldEntryName(window, 0),
                                      static_cast<int>(Screens::SlotText::MaxNameUnits),
                                      [&entry] { entry.FinishedEditingName(); });
    entry.lastPlayedDateLabel = &Label(full.transform(), WorldEntryDate(window, 0), "", 16,
                                       engine::TextAnchor::MiddleLeft, LightText);
    // The full end of each bar comes from the save store's own maximum, so a changed limit there
    // reaches the bars without a change here.
    entry.health =
        &VitalBar(full.transform(), WorldEntryBar(window, 0, 0), "heart", Screens::SaveSlotStore::MaxHealth);
    entry.armour =
        &VitalBar(full.transform(), WorldEntryBar(window, 0, 1), "armour", Screens::SaveSlotStore::MaxArmour);
    entry.hunger =
        &VitalBar(full.transform(), WorldEntryBar(window, 0, 2), "food", Screens::SaveSlotStore::MaxHunger);
    MakeButton(full.transform(), WorldEntryPlay(window, 0), "Play", [&entry] { entry.ClickedPlay(); });
    MakeButton(full.transform(), WorldEntryDelete(window, 0), "Delete", [&entry] { entry.ClickedDelete(); });
    root.SetActive(true);
    return entry;
}

}  // namespace

void BuildMainMenuScreen(engine::Transform& canvas, WindowSize window) {
    engine::GameObject& root = Group("Main Menu", canvas);
    root.SetActive(false);
    root.AddComponent<Screens::MainMenuScreen>();
    Label(root.transform(), Title(window), "Kestrovan", 56, engine::TextAnchor::MiddleCenter, LightText);
    using M = Screens::MainMenuScreen;
    // Ties a place, a caption and a method together. The place follows from the enum value and not
    // from the order of this table, so a new button needs both a value before Count and a row
    // here.
    const struct {
        MenuButton button;
        const char* text;
        void (M::*click)();
    } buttons[] = {
        {MenuButton::SinglePlayer, "Single player", &M::ClickedSinglePlayer},
        {MenuButton::Multiplayer, "Multiplayer", &M::ClickedMultiplayer},
        {MenuButton::Characters, "Characters", &M::ClickedCharacterSelect},
        {MenuButton::Options, "Options", &M::ClickedOptions},
        {MenuButton::Statistics, "Statistics", &M::ClickedStats},
        {MenuButton::Quit, "Quit", &M::ClickedQuit},
    };
    // The click function copies the method pointer out of b, because the table is gone once this
    // builder returns.
    for (const auto& b : buttons)
        MakeButton(root.transform(), MainMenuButton(window, b.button), b.text,
                   [click = b.click] { Call(click); });
    root.SetActive(true);
}

void BuildWorldSelectScreen(engine::Transform& canvas, WindowSize window) {
    engine::GameObject& root = Group("World Select", canvas);
    root.SetActive(false);
    auto& screen = root.AddComponent<WorldSelectScreen>();
    screen.panelTransition = &Appearance(root, 0.15f);
    screen.mainTransition = &root.AddComponent<TransitionalObjects::TransitionGroup>();
    // Both limits are the page size, the number of rows the panel has room for.
    screen.maxFilesToShow = WorldPageSize;
    screen.minFilesToShow = WorldPageSize;
    const ScreenRect panel = WorldPanel(window);
    Panel(root.transform(), panel);
    Label(root.transform(), {panel.x, panel.y + 14, panel.width, 40}, "Worlds", 30);
    engine::GameObject& list = Group("Slots", root.transform());
    engine::Transform* listAt = &list.transform();
    // The screen can call this after the builder has returned, so it holds a pointer to the list
    // and a copy of the window size, not references to locals. Entries keep to the size the window
    // had when the menu was built.
    screen.createEntry = [listAt, window]() -> SaveFileUI& { return MakeEntry(*listAt, window); };
    screen.placeEntry = [window](SaveFileUI& entry, std::int32_t position) {
        // Entries are laid out for the first row; the others sit a row's step lower.
        const float step = WorldEntry(window, position).y - WorldEntry(window, 0).y;
        // Moves the whole window-sized group, so no part needs laying out again: position 2 shifts
        // it down by 2 * 92 = 184. The shift is counted from the first row and not from the last
        // place, so an entry can be placed again and again.
        Place(entry.gameObject(), {0, step, window.width, window.height});
    };
    using W = WorldSelectScreen;
    MakeButton(root.transform(), WorldNewButton(window), "New world", [] { Call(&W::StartNewGame); });
    MakeButton(root.transform(), WorldBackButton(window), "Back", [] { Call(&W::ClickedCloseButton); });
    // Both page buttons are kept as objects, which lets the screen switch them on and off.
    screen.previousPageButton = &MakeButton(root.transform(), WorldPreviousPage(window), "<", [] {
                                     Call(&W::OpenPreviousPage);
                                 }).gameObject();
    screen.nextPageButton = &MakeButton(root.transform(), WorldNextPage(window), ">", [] {
                                 Call(&W::OpenNextPage);
                             }).gameObject();
    root.SetActive(true);

    // Over everything else of the menu: the question about deleting a world.
    engine::GameObject& popup = Group("Confirm Pop Up", canvas);
    popup.SetActive(false);
    auto& confirm = popup.AddComponent<Screens::ConfirmPopUp>();
    // Made before the box and its buttons so that they are drawn over it. It covers the whole
    // window and darkens the world list behind the question.
    confirm.fadeLayer =
        &Fill(popup.transform(), {0, 0, window.width, window.height}, engine::Color(0, 0, 0, 0.55f));
    const ScreenRect box = ConfirmPanel(window);
    Panel(popup.transform(), box);
    // Starting words only; the pop-up keeps both labels and can change them.
    confirm.titleLabel = &Label(popup.transform(), {box.x, box.y + 16, box.width, 36}, "Delete world?", 26);
    confirm.mainLabel = &Label(popup.transform(), {box.x + 20, box.y + 60, box.width - 40, 60},
                               "The world and everything in it will be gone.", 18);
    using C = Screens::ConfirmPopUp;
    MakeButton(popup.transform(), ConfirmYes(window), "Delete", [] { Call(&C::HitConfirm); });
    MakeButton(popup.transform(), ConfirmNo(window), "Cancel", [] { Call(&C::HitCancel); });
    popup.SetActive(true);
}

// Both panels use the same rectangle and so lie on one another, each under a root of its own that
// can be shown without the other.
void BuildMenuPanels(engine::Transform& canvas, WindowSize window) {
    const ScreenRect panel = SmallPanel(window);
    {
        engine::GameObject& root = Group("Multiplayer", canvas);
        root.SetActive(false);
        root.AddComponent<Screens::MultiplayerScreen>();
        Panel(root.transform(), panel);
        Label(root.transform(), {panel.x, panel.y + 16, panel.width, 40}, "Multiplayer", 30);
        Label(root.transform(), {panel.x + 20, panel.y + 80, panel.width - 40, 100},
              "Host or join a local-network game\nwith --host or --join", 18);
        MakeButton(root.transform(), SmallPanelClose(window), "Back",
                   [] { Call(&Screens::MultiplayerScreen::ClickedCloseButton); });
        root.SetActive(true);
    }
    {
        engine::GameObject& root = Group("Character Select", canvas);
        root.SetActive(false);
        root.AddComponent<Screens::CharacterSelectScreen>();
        Panel(root.transform(), panel);
        Label(root.transform(), {panel.x, panel.y + 16, panel.width, 40}, "Characters", 30);
        MakeButton(root.transform(), SmallPanelClose(window), "Back",
                   [] { Call(&Screens::CharacterSelectScreen::Hide); });
        root.SetActive(true);
    }
}

}  // namespace Kestrovan
