/*
 * Builds and drives the furnace window: three cells and two progress bars that mirror what
 * FurnaceManager holds. Build makes the objects, then Layout places them. Layout ends in Refresh,
 * and Update calls Refresh again each frame while the window is shown. Refresh first lets
 * SyncCells add or return icons, then turns the current forge's start times into shares and
 * resizes the bars' masks. The inherited layout member links the two halves: Layout stores it and
 * Refresh measures the bars from it.
 */
#include "screens/FurnaceUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "items/crafting/FurnaceManager.h"
#include "screens/CellView.h"
#include "screens/IconView.h"
#include "screens/InventoryUIItem.h"
#include "screens/ScreenArt.h"

namespace Kestrovan::Screens {
namespace {

// A bar over its dim backing, filling from its left (arrow) or bottom (flame): the picture keeps
// its size under a mask that grows, so it is uncovered rather than squeezed.
engine::RectTransform& Bar(engine::GameObject& parent, const char* sprite, engine::RectTransform*& backing) {
    auto& back = engine::GameObject::Create("Bar Backing", &parent.transform());
    backing = &engine::RectTransform::Of(back);
    backing->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    backing->SetPivot({0.0f, 0.0f});
    auto& image = back.AddComponent<engine::Image>();
    image.SetSprite(ScreenArt::Get(sprite));
    image.SetColor({0.35f, 0.35f, 0.35f, 0.8f});
    auto& fill = engine::GameObject::Create("Bar", &back.transform());
    auto& rect = engine::RectTransform::Of(fill);
    // Point anchors make the size delta the bar's actual size, and the bottom-left pivot holds
    // that corner still, so a wider or taller mask grows only to the right or upwards.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    fill.AddComponent<engine::Image>().raycastTarget = false;
    // The mask clips its child without being drawn itself, so only the picture shows inside it.
    fill.AddComponent<engine::Mask>().showMaskGraphic = false;
    auto& picture = engine::GameObject::Create("Bar Picture", &fill.transform());
    auto& pictureRect = engine::RectTransform::Of(picture);
    pictureRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    pictureRect.SetPivot({0.0f, 0.0f});
    pictureRect.SetAnchoredPosition({0.0f, 0.0f});
    auto& shown = picture.AddComponent<engine::Image>();
    shown.SetSprite(ScreenArt::Get(sprite));
    shown.raycastTarget = false;
    return rect;
}

// The full-size picture under a bar's mask.
engine::RectTransform& Picture(engine::RectTransform& bar) {
    // Relies on Bar having added the picture as the mask's first child; another child placed
    // before it would be resized instead.
    return engine::RectTransform::Of(bar.transform().GetChild(0).gameObject());
}

}  // namespace

double FurnaceUI::Elapsed(double now, double start, double duration) {
    // Written as a negated comparison so that a NaN duration also gives 0. With start 10 and
    // duration 8, now 12 gives 2, now 5 gives 0 and now 30 gives 8.
    if (!(duration > 0.0) || !std::isfinite(now - start)) return 0.0;
    return std::clamp(now - start, 0.0, duration);
}

FurnaceUI& FurnaceUI::Build(engine::GameObject& parent) {
    auto& holder = engine::GameObject::Create("Furnace Screen", &parent.transform());
    auto& screen = holder.AddComponent<FurnaceUI>();
    screen.BuildPanel(holder, "Furnace Panel");
    screen.input = &screen.AddCell(InventorySlotKind::FurnaceInput, 0);
    screen.fuel = &screen.AddCell(InventorySlotKind::FurnaceFuel, 1);
    screen.output = &screen.AddCell(InventorySlotKind::FurnaceOutput, 2);
    screen.smeltingProgress = &Bar(*screen.root, "smelt_arrow", screen.smeltingBacking);
    screen.fuelProgress = &Bar(*screen.root, "flame", screen.fuelBacking);
    // Comes last because Layout dereferences the cells, both bars and their backings without
    // checking them.
    screen.Layout(engine::Screen::width, engine::Screen::height);
    return screen;
}

void FurnaceUI::Awake() {
    Instance = this;
}

void FurnaceUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FurnaceUI::Layout(int width, int height) {
    layout = LayoutInventory(width, height, true);
    panelRect->SetSizeDelta(layout.window.size());
    panelRect->SetAnchoredPosition({layout.window.x, layout.window.y});
    Place(*closeRect, layout.windowClose);
    const FurnaceLayout parts = LayoutFurnace(layout);
    Place(engine::RectTransform::Of(input->gameObject()), parts.input);
    Place(engine::RectTransform::Of(fuel->gameObject()), parts.fuel);
    Place(engine::RectTransform::Of(output->gameObject()), parts.output);
    Place(*smeltingBacking, parts.arrow);
    Place(*fuelBacking, parts.flame);
    // The pictures get their full size here; Refresh alters only the masks around them.
    Picture(*smeltingProgress).SetSizeDelta(parts.arrow.size());
    Picture(*fuelProgress).SetSizeDelta(parts.flame.size());
    Refresh();
}

void FurnaceUI::Show() {
    root->SetActive(true);
    Layout(engine::Screen::width, engine::Screen::height);
    FurnaceManager* furnaces = FurnaceManager::Instance;
    if (furnaces == nullptr) return;
    for (const SlotCell& slot : Slots()) {
        // The Layout call above ends in SyncCells, which may already have put icons in the cells.
        // Emptying each cell first keeps it from getting a second icon.
        ReturnIcon(*slot.cell);
        const ItemStack stack = furnaces->CurrentStack(slot.kind);
        if (stack != nullptr && stack->count > 0) ShowStack(*slot.cell, stack, slot.kind, 0);
    }
}

void FurnaceUI::Hide() {
    if (root == nullptr || !root->activeSelf()) return;
    // Ends any carry while the icons are still in their cells, before they go back to the pool.
    IconView::CancelCarry();
    for (CellView* cell : {input, fuel, output}) ReturnIcon(*cell);
    root->SetActive(false);
}

void FurnaceUI::Update() {
    if (IsShown()) Refresh();
}

void FurnaceUI::SyncCells() {
    FurnaceManager* furnaces = FurnaceManager::Instance;
    // Not while a stack is carried or dragged: its cell is in the middle of a move.
    if (furnaces == nullptr || InventoryUIItem::lastClicked != nullptr) return;
    for (const SlotCell& slot : Slots()) {
        const ItemStack stack = furnaces->CurrentStack(slot.kind);
        const bool holds = stack != nullptr && stack->count > 0;
        InventoryUIItem* shown = InventoryUIItem::In(*slot.cell->cell);
        if (shown != nullptr && shown->state == DragState::Dragging) continue;
        // The first smelted item, or a stack used up while the window is open.
        if (holds && shown == nullptr) ShowStack(*slot.cell, stack, slot.kind, 0);
        // An icon of another kind is left alone, since it does not stand for this slot's stack.
        if (!holds && shown != nullptr && shown->inventoryType == slot.kind) ReturnIcon(*slot.cell);
    }
}

void FurnaceUI::Refresh() {
    SyncCells();
    // Starting from zero leaves both bars empty when there is no furnace, or when it is neither
    // smelting nor burning.
    smeltShare = burnShare = 0.0f;
    FurnaceManager* furnaces = FurnaceManager::Instance;
    if (const FurnaceData* forge = furnaces != nullptr ? furnaces->CurrentForge() : nullptr) {
        const double now = furnaces->Now();
        if (forge->isSmelting) {
            const double duration = forge->SmeltTime();
            if (duration > 0.0)
                smeltShare = static_cast<float>(Elapsed(now, forge->smeltingStartTime, duration) / duration);
        }
        if (forge->isBurning) {
            const double duration = forge->BurnTime();
            // The flame counts down: 20 seconds into an 80-second burn gives 1 - 0.25 = 0.75, so a
            // 16-pixel flame is uncovered to 12 pixels.
            if (duration > 0.0)
                burnShare =
                    1.0f - static_cast<float>(Elapsed(now, forge->burningStartTime, duration) / duration);
        }
    }
    const FurnaceLayout parts = LayoutFurnace(layout);
    smeltingProgress->SetSizeDelta({parts.arrow.width * smeltShare, parts.arrow.height});
    fuelProgress->SetSizeDelta({parts.flame.width, parts.flame.height * burnShare});
}

}  // namespace Kestrovan::Screens
