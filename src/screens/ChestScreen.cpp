/*
 * Shows the open chest as a window of pooled cells: the grid is sized to the chest first, then
 * filled slots get icons. Cells are made on demand and afterwards only deactivated, so gridItems
 * can be longer than the count shown. Build comes before other use, because it creates the panel
 * that showing and layout dereference.
 */
#include "screens/ChestScreen.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "items/ChestManager.h"
#include "screens/CellView.h"
#include "screens/IconView.h"

namespace Kestrovan::Screens {

ChestScreen& ChestScreen::Build(engine::GameObject& parent) {
    auto& holder = engine::GameObject::Create("Chest Screen", &parent.transform());
    auto& screen = holder.AddComponent<ChestScreen>();
    screen.BuildPanel(holder, "Chest Panel");
    screen.Layout(engine::Screen::width, engine::Screen::height);
    return screen;
}

void ChestScreen::Awake() {
    Instance = this;
}

void ChestScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ChestScreen::Layout(int width, int height) {
    layout = LayoutInventory(width, height, true);
    // Rounds up to whole rows, with ChestRows as the minimum. If Columns were 9, 28 cells would
    // need (28 + 8) / 9 = 4 rows.
    const int rows = std::max(ChestRows, (shown + InventoryLayout::Columns - 1) / InventoryLayout::Columns);
    engine::Rect window = layout.window;
    // Taller chests grow the window downwards.
    const float extra = static_cast<float>(rows - ChestRows) * layout.cellPitch;
    // Lowering y by what the height gains keeps the top edge in place: with extra 80, y 100 and
    // height 300 become 20 and 380, and the top stays at 400.
    window.y -= extra;
    window.height += extra;
    // Written back before anything is placed, since Place subtracts the window's origin from each
    // position.
    layout.window.y = window.y;
    layout.window.height = window.height;
    panelRect->SetSizeDelta(window.size());
    panelRect->SetAnchoredPosition({window.x, window.y});
    Place(*closeRect, layout.windowClose);
    for (std::size_t i = 0; i < gridItems.size(); ++i)
        Place(engine::RectTransform::Of(gridItems[i]->gameObject()), ChestCell(layout, static_cast<int>(i)));
}

void ChestScreen::Show() {
    ChestManager* chests = ChestManager::Instance;
    ChestData* chest = chests != nullptr ? chests->CurrentChest() : nullptr;
    if (chest == nullptr) return;
    // Cells come first: CreateItemIcon refuses slots at or beyond shown.
    Show(static_cast<int>(chest->slotStacks.size()));
    for (int slot = 0; slot < shown; ++slot)
        if (chests->CurrentSlot(slot) != nullptr) CreateItemIcon(slot);
}

void ChestScreen::Show(int count) {
    root->SetActive(true);
    // Clears the whole pool, so a small chest opened after a large one keeps none of its icons.
    for (CellView* cell : gridItems) {
        ReturnIcon(*cell);
        cell->gameObject().SetActive(false);
    }
    shown = std::max(0, count);
    for (int i = 0; i < shown; ++i) {
        if (static_cast<std::size_t>(i) >= gridItems.size())
            gridItems.push_back(&AddCell(InventorySlotKind::Chest, i));
        CellView& cell = *gridItems[static_cast<std::size_t>(i)];
        cell.gameObject().SetActive(true);
        cell.cell->gridIndex = i;
    }
    Layout(engine::Screen::width, engine::Screen::height);
}

void ChestScreen::Hide() {
    if (root == nullptr || !root->activeSelf()) return;
    IconView::CancelCarry();
    for (CellView* cell : gridItems) ReturnIcon(*cell);
    root->SetActive(false);
    // The panel is already inactive here, so a further Hide stops at the first check and does not
    // close the chest again.
    if (ChestManager::Instance != nullptr) ChestManager::Instance->CloseChest();
}

void ChestScreen::CreateItemIcon(int slot) {
    if (slot < 0 || slot >= shown) {
        engine::Debug::LogWarning("Chest slot " + std::to_string(slot) + " has no cell (the window shows " +
                                  std::to_string(shown) + "); its stack is not shown");
        return;
    }
    ChestManager* chests = ChestManager::Instance;
    const ItemStack stack = chests != nullptr ? chests->CurrentSlot(slot) : nullptr;
    if (stack == nullptr) return;
    CellView& cell = *gridItems[static_cast<std::size_t>(slot)];
    ReturnIcon(cell);
    ShowStack(cell, stack, InventorySlotKind::Chest, slot);
}

void ChestScreen::HideItemIcon(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= gridItems.size()) return;
    ReturnIcon(*gridItems[static_cast<std::size_t>(slot)]);
}

}  // namespace Kestrovan::Screens
