/*
 * Builds the in-game HUD and keeps it in step with the window size, the stored quick bar and the
 * selected slot. Build creates the elements and stores pointers to them, then Layout places them.
 * Update lays out again after a resize, gives icons to stacks lacking one, and reads the wheel and
 * number keys when no screen is open. Layout and slot changes both end in MoveSelector, which
 * passes the slot on to the player's hands through CheckForTools. Later placements are worked out
 * from laidOutWidth and laidOutHeight.
 */
#include "screens/HUDScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/transitions/TransitionalObject.h"
#include "framework/widgets/IconProgressBar.h"
#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"
#include "player/PlayerItems.h"
#include "saving/GameData.h"
#include "screens/CellView.h"
#include "screens/IconView.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryUIItem.h"
#include "screens/ScreenArt.h"
#include "screens/ScreenElements.h"
#include "screens/ScreenFader.h"
#include "screens/UIManager.h"

namespace Kestrovan::Screens {
namespace {

constexpr float FadeSeconds = 0.2f;
// Bars show halves of an icon: the value runs to twice the icon count.
constexpr float BarSteps = 2.0f * HudLayout::BarIcons;

engine::Image& Picture(engine::RectTransform& rect, std::string_view sprite) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(ScreenArt::Get(sprite));
    return image;
}

OrvendaFramework::IconProgressBar& Bar(const char* name, engine::GameObject& parent, std::string_view icon,
                                       engine::RectTransform*& rect) {
    rect = &Element(name, parent);
    // The bar builds its icons from its middle left.
    rect->SetPivot({0.0f, 0.5f});
    auto& bar = rect->gameObject().AddComponent<OrvendaFramework::IconProgressBar>();
    bar.maxIcons = HudLayout::BarIcons;
    bar.mainImage = ScreenArt::Get(icon);
    // Each bar needs two sprites: "heart", for example, also needs "heart_backing".
    bar.backingImage = ScreenArt::Get(std::string(icon) + "_backing");
    bar.padding = HudLayout::IconPadding;
    bar.maxValue = BarSteps;
    // Starts full, at 20 half-icon steps, until SetBar gives it a value.
    bar.currentValue = BarSteps;
    bar.needsUpdate = true;
    return bar;
}

}  // namespace

HUDScreen& HUDScreen::Build(engine::GameObject& parent) {
    auto& root = engine::GameObject::Create("HUD", &parent.transform());
    auto& rootRect = engine::RectTransform::Of(root);
    rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect.SetSizeDelta({0.0f, 0.0f});
    rootRect.SetAnchoredPosition({0.0f, 0.0f});
    auto& hud = root.AddComponent<HUDScreen>();

    // Under the cells, a little larger: its frame shows around the selected cell, never over the
    // stack in it.
    hud.selector = &Element("Selector", root);
    // Kept out of raycasts so the frame, which reaches past its cell on each side, does not take
    // pointer hits.
    Picture(*hud.selector, "slot_selected").raycastTarget = false;
    for (int i = 0; i < QuickBarCells; ++i) {
        auto& cell = Element(("Quick Bar Cell " + std::to_string(i)).c_str(), root);
        Picture(cell, "slot");
        hud.cellRects[static_cast<std::size_t>(i)] = &cell;
        auto& view = cell.gameObject().AddComponent<CellView>();
        view.cell->inventoryType = InventorySlotKind::QuickBar;
        view.cell->gridIndex = i;
        hud.quickbarSlots[static_cast<std::size_t>(i)] = &view;
    }
    // The barRects indices are a fixed order of health, armour, hunger, oxygen; Layout pairs them
    // with its rectangles by index.
    hud.healthBar = &Bar("Health Bar", root, "heart", hud.barRects[0]);
    hud.armourBar = &Bar("Armour Bar", root, "armour", hud.barRects[1]);
    hud.hungerBar = &Bar("Hunger Bar", root, "food", hud.barRects[2]);
    hud.oxygenBar = &Bar("Oxygen Bar", root, "bubble", hud.barRects[3]);
    // Breath shows once it runs down.
    hud.oxygenBar->gameObject().SetActive(false);

    hud.crosshairRect = &Element("Crosshair", root);
    Picture(*hud.crosshairRect, "crosshair").raycastTarget = false;
    hud.crosshair = &AddFader(hud.crosshairRect->gameObject(), FadeSeconds, true);

    hud.mapHolder = &Element("Map", root);
    hud.closeRect = &Element("Close Button", root);
    Picture(*hud.closeRect, "close");
    // The capture refers to the component itself, not to a local object, so it stays valid after
    // Build returns and for as long as the HUD lives.
    hud.closeRect->gameObject().AddComponent<engine::Button>().onClick.AddListener(
        [&hud] { hud.ClickedCloseButton(); });

    hud.mainTransition = &AddFader(root, FadeSeconds, true);
    // Runs once the pointers are stored, since Layout silently skips cells, bars and other
    // elements that are still null.
    hud.Layout(engine::Screen::width, engine::Screen::height);
    return hud;
}

void HUDScreen::Awake() {
    Instance = this;
}

void HUDScreen::OnDestroy() {
    // Cleared only while it still points here, so destroying an old HUD does not wipe the pointer
    // to a newer one.
    if (Instance == this) Instance = nullptr;
}

void HUDScreen::Layout(int width, int height) {
    // Stored before anything is placed: MoveSelector reads this size further down, and Update
    // compares against it to notice the next resize.
    laidOutWidth = width;
    laidOutHeight = height;
    const HudLayout layout = LayoutHud(width, height);
    for (std::size_t i = 0; i < cellRects.size(); ++i)
        if (cellRects[i] != nullptr) Place(*cellRects[i], layout.cells[i]);
    // Must keep the order in which Build filled barRects, or a bar would be placed where another
    // belongs.
    const std::array<engine::Rect, 4> bars{layout.health, layout.armour, layout.hunger, layout.oxygen};
    for (std::size_t i = 0; i < barRects.size(); ++i) {
        if (barRects[i] == nullptr) continue;
        // Laid out in art pixels and scaled, so the icons keep their painted size ratio.
        barRects[i]->SetAnchoredPosition({bars[i].x, bars[i].y + bars[i].height * 0.5f});
        // Scaling works outwards from the pivot at the middle left, which is why the position
        // above is the left edge at half the bar's height. At 1280 x 720 the health bar is
        // anchored at (450, 58 + 8 = 66).
        barRects[i]->transform().SetLocalScale(engine::Vector3(layout.scale, layout.scale, 1.0f));
    }
    if (crosshairRect != nullptr) Place(*crosshairRect, layout.crosshair);
    if (mapHolder != nullptr) Place(*mapHolder, layout.map);
    if (closeRect != nullptr) Place(*closeRect, layout.closeButton);
    MoveSelector();
}

float HUDScreen::CellSize() const {
    return LayoutHud(laidOutWidth, laidOutHeight).cells[0].width;
}

void HUDScreen::MoveSelector() {
    if (selector == nullptr) return;
    const HudLayout layout = LayoutHud(laidOutWidth, laidOutHeight);
    // Brings an out-of-range slot back to 0..7 before it is used as an index, and keeps the
    // corrected value.
    selectedObject = std::clamp(selectedObject, 0, QuickBarCells - 1);
    Place(*selector, layout.selector[static_cast<std::size_t>(selectedObject)]);
    CheckForTools();
}

ItemStack HUDScreen::GetCurrentItem() const {
    const ItemDatabase* database = ItemDatabase::Instance;
    if (database == nullptr) return nullptr;
    ItemStack stack = database->QuickBarStack(selectedObject);
    // A stack whose count has dropped to zero is reported as no item, so callers have only null to
    // test for.
    return stack != nullptr && stack->count > 0 ? stack : nullptr;
}

void HUDScreen::CheckForTools() {
    const GameData* game = GameData::Instance;
    if (game == nullptr || !game->playerSpawned) return;
    auto* hands = dynamic_cast<PlayerItems*>(ItemsPlayer::Current);
    // The cast gives null both when there is no current player and when it is of another type.
    if (hands == nullptr) return;
    // Stored before the call, so the hands already have the new slot when their check runs.
    hands->selectedSlot = selectedObject;
    hands->CheckForTools();
}

void HUDScreen::CreateUIItem(int index) {
    const ItemDatabase* database = ItemDatabase::Instance;
    InventoryEntries* pool = InventoryEntries::Instance();
    // An index past the cells (a longer stored quick bar) has no cell to show it in.
    if (database == nullptr || pool == nullptr || index < 0 || index >= QuickBarCells) return;
    CellView* cell = quickbarSlots[static_cast<std::size_t>(index)];
    // Only a missing stack is turned away here; Update has already left out those with a count of
    // zero.
    ItemStack stack = database->QuickBarStack(index);
    if (cell == nullptr || stack == nullptr) return;
    InventoryUIItem& entry = pool->Get();
    IconView::For(entry);
    entry.inventoryType = InventorySlotKind::QuickBar;
    entry.inventoryIndex = index;
    entry.AttachTo(*cell->cell, false, false);
    // Marks the stack as having an icon. Update looks for stacks whose visuals are null, so
    // without this it would take another pool entry for the same stack every frame.
    stack->visuals = &entry;
    entry.SetSpriteIcon(stack->type, stack->blockType);
    entry.UpdateCountLabel(stack->count);
}

void HUDScreen::Update() {
    if (engine::Screen::width != laidOutWidth || engine::Screen::height != laidOutHeight)
        Layout(engine::Screen::width, engine::Screen::height);
    // Quick-bar stacks without an icon (loaded, or put there by the rules) get one.
    if (const ItemDatabase* database = ItemDatabase::Instance; database != nullptr && database->started)
        for (int i = 0; i < QuickBarCells; ++i)
            if (ItemStack stack = database->QuickBarStack(i);
                stack != nullptr && stack->count > 0 && stack->visuals == nullptr)
                CreateUIItem(i);
    const UIManager* screens = UIManager::Instance;
    // Resizing and missing icons are handled even under an open screen, but the wheel and number
    // keys then leave the selected slot alone.
    if (screens != nullptr && screens->state != ScreenKind::None) return;
    const int count = QuickBarCells;
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    if (wheel > 0.0f) {
        // Wheel up moves one slot left, wrapping from 0 to 7; wheel down moves one right, wrapping
        // from 7 to 0.
        selectedObject = selectedObject == 0 ? count - 1 : selectedObject - 1;
        MoveSelector();
    } else if (wheel < 0.0f) {
        selectedObject = (selectedObject + 1) % count;
        MoveSelector();
    }
    for (int i = 0; i < count; ++i) {
        // Relies on the digit key codes following their character codes: '1' picks slot 0 and '8'
        // slot 7. The loop does not stop at a hit, so with two keys pressed in one frame the
        // higher digit wins, and a key overrides the wheel.
        const auto key = static_cast<engine::KeyCode>('1' + i);
        if (engine::Input::GetKeyDown(key)) {
            selectedObject = i;
            MoveSelector();
        }
    }
}

void HUDScreen::LateUpdate() {
    IconView::RefreshAll();
}

void HUDScreen::Show() {
    if (mainTransition != nullptr) mainTransition->TriggerTransition();
}

void HUDScreen::Hide() {
    if (mainTransition != nullptr) mainTransition->TriggerFadeOut();
}

void HUDScreen::SetBar(HudBar bar, float fraction) {
    OrvendaFramework::IconProgressBar* target = nullptr;
    switch (bar) {
        case HudBar::Health:
            target = healthBar;
            break;
        case HudBar::Armour:
            target = armourBar;
            break;
        case HudBar::Hunger:
            target = hungerBar;
            break;
        case HudBar::Oxygen:
            target = oxygenBar;
            break;
    }
    // Stays null for a bar that was not built or a value outside the enum.
    if (target == nullptr) return;
    // NaN reads as empty rather than spreading into the mask's position.
    const float share = fraction >= 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    // With maxValue 20, a fraction of 0.75 gives 15 steps, which is seven and a half icons.
    target->SetCurrentValue(share * target->maxValue);
    // Breath shows only while it is being used up.
    if (bar == HudBar::Oxygen) {
        // A full share hides the bar again, and SetActive is called only when the visibility
        // really changes.
        const bool show = share < 1.0f;
        if (target->gameObject().activeSelf() != show) target->gameObject().SetActive(show);
    }
}

void HUDScreen::ClickedCloseButton() {
    // Makes the same call as GameScreenLink::CloseScreens and does nothing without a screen
    // manager.
    if (UIManager::Instance != nullptr) UIManager::Instance->CloseGUI(true);
}

}  // namespace Kestrovan::Screens
