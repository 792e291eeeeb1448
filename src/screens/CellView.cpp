/*
 * Keeps one shared map from each cell to the view showing it, and turns presses and drops on a
 * view into drops on its cell. Awake, Show and destruction keep the map in step with the cell
 * pointer, which lets Of find a view from the cell alone.
 */
#include "screens/CellView.h"

#include <unordered_map>

#include <string>
#include "engine/core/GameObject.h"
#include "screens/IconView.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryUIItem.h"
#include "screens/UIManager.h"

namespace Kestrovan::Screens {
namespace {

std::unordered_map<const ItemCell*, CellView*>& Views() {
    static std::unordered_map<const ItemCell*, CellView*> views;
    return views;
}

}  // namespace

CellView::~CellView() {
    Unregister();
}

void CellView::Awake() {
    Register();
}

void CellView::OnDestroy() {
    Unregister();
}

void CellView::Register() {
    Views()[cell] = this;
}

void CellView::Unregister() {
    auto& views = Views();
    // Only this view's own entry goes: if another view has since registered the same cell, its
    // entry stays. A repeated call, as from OnDestroy and then the destructor, finds nothing left.
    if (auto found = views.find(cell); found != views.end() && found->second == this) views.erase(found);
}

void CellView::Show(ItemCell* shown) {
    // Has to run while cell still holds the old key.
    Unregister();
    cell = shown != nullptr ? shown : &own;
    Register();
}

CellView* CellView::Of(const ItemCell* cell) {
    if (cell == nullptr) return nullptr;
    auto& views = Views();
    const auto found = views.find(cell);
    return found != views.end() ? found->second : nullptr;
}

void CellView::OnPointerDown(engine::PointerEventData& e) {
    if (e.button != 0) return;
    if (InventoryUIItem::lastClicked != nullptr) {
        IconView::DropCarried(*cell);
        return;
    }
    // A press on the area around the windows while a screen is open closes it.
    UIManager* screens = UIManager::Instance;
    if (cell->inventoryType == InventorySlotKind::DropIntoWorld && screens != nullptr &&
        screens->state != ScreenKind::None)
        screens->CloseGUI(true);
}

void CellView::OnDrop(engine::PointerEventData& e) {
    if (e.pointerDrag == nullptr) return;
    auto* icon = e.pointerDrag->GetComponent<IconView>();
    if (icon == nullptr || icon->entry == nullptr || icon->entry->state != DragState::Dragging) return;
    icon->DropOnCell(*cell);
}

}  // namespace Kestrovan::Screens
