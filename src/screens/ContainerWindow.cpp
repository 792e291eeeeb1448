/*
 * Builds a container's panel and cells, and moves item icons in and out of them. A shown icon is a
 * pooled entry tied together by three links: the cell's attachedChild, the entry's originalParent
 * and the stack's visuals. ShowStack sets them and ReturnIcon undoes them before the entry goes
 * back to the pool, so the two must change together. BuildPanel has to run before AddCell, which
 * hangs its cells on root.
 */
#include "screens/ContainerWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/CellView.h"
#include "screens/IconView.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryUIItem.h"
#include "screens/ScreenArt.h"
#include "screens/ScreenElements.h"
#include "screens/UIManager.h"

namespace Kestrovan::Screens {
bool ContainerWindow::IsShown() const {
    return root != nullptr && root->activeSelf();
}

void ContainerWindow::BuildPanel(engine::GameObject& parent, const char* name) {
    panelRect = &Element(name, parent);
    root = &panelRect->gameObject();
    root->AddComponent<engine::Image>().SetSprite(ScreenArt::Get("panel"));
    closeRect = &Element("Close Button", *root);
    closeRect->gameObject().AddComponent<engine::Image>().SetSprite(ScreenArt::Get("close"));
    // The window and the inventory beside it close together, as with the inventory key.
    closeRect->gameObject().AddComponent<engine::Button>().onClick.AddListener([] {
        if (UIManager::Instance != nullptr) UIManager::Instance->OpenCloseInventory();
    });
    root->SetActive(false);
}

CellView& ContainerWindow::AddCell(InventorySlotKind kind, int gridIndex) {
    auto& rect = Element("Cell", *root);
    rect.gameObject().AddComponent<engine::Image>().SetSprite(ScreenArt::Get("slot"));
    auto& view = rect.gameObject().AddComponent<CellView>();
    view.cell->inventoryType = kind;
    view.cell->gridIndex = gridIndex;
    return view;
}

// Expects an empty cell: attachedChild is overwritten, so an entry still there would lose its link
// and not be returned. Call ReturnIcon first.
void ContainerWindow::ShowStack(CellView& cell, const ItemStack& stack, InventorySlotKind kind, int index) {
    InventoryEntries* pool = InventoryEntries::Instance();
    if (pool == nullptr || stack == nullptr) return;
    InventoryUIItem& entry = pool->Get();
    IconView::For(entry);
    entry.inventoryType = kind;
    entry.inventoryIndex = index;
    entry.gridIndex = entry.previousGridIndex = cell.cell->gridIndex;
    entry.originalParent = cell.cell;
    cell.cell->attachedChild = &entry;
    stack->visuals = &entry;
    entry.SetSpriteIcon(stack->type, stack->blockType);
    entry.UpdateCountLabel(stack->count);
}

void ContainerWindow::ReturnIcon(CellView& cell) {
    InventoryUIItem* entry = InventoryUIItem::In(*cell.cell);
    if (entry == nullptr) return;
    // Cleared only while it points at this entry, so a stack that has since been given another
    // icon keeps it.
    if (ItemStack stack = entry->data(); stack != nullptr && stack->visuals == entry)
        stack->visuals = nullptr;
    cell.cell->attachedChild = nullptr;
    entry->originalParent = nullptr;
    if (InventoryEntries::Instance() != nullptr) InventoryEntries::Instance()->Return(*entry);
}

void ContainerWindow::Place(engine::RectTransform& rect, const engine::Rect& at) const {
    // In the panel's own frame.
    rect.SetSizeDelta(at.size());
    // With the window at (300, 100), a cell laid out at (340, 180) lands at (40, 80).
    rect.SetAnchoredPosition({at.x - layout.window.x, at.y - layout.window.y});
}

}  // namespace Kestrovan::Screens
