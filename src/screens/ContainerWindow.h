#pragma once
// What the chest and furnace windows share: a panel beside the inventory with a close button,
// cells whose icons come from the shared pool and go back to it when the window hides, laid out
// from LayoutInventory for the window size. Main thread only.
#include <vector>

#include "engine/core/Component.h"
#include "items/ItemData.h"
#include "screens/GameLayout.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Kestrovan::Screens {

class CellView;

class ContainerWindow : public engine::Component {
public:
    bool IsShown() const;
    // The window's panel (for the layout checks).
    engine::GameObject* PanelObject() const { return root; }

protected:
    // The window's panel under `parent` (made a full-screen rectangle), hidden.
    void BuildPanel(engine::GameObject& parent, const char* name);
    CellView& AddCell(InventorySlotKind kind, int gridIndex);
    // An icon from the pool showing `stack` (kind, index) in the cell.
    void ShowStack(CellView& cell, const ItemStack& stack, InventorySlotKind kind, int index);
    // The cell's icon back to the pool.
    static void ReturnIcon(CellView& cell);
    void Place(engine::RectTransform& rect, const engine::Rect& at) const;

    engine::GameObject* root = nullptr;
    engine::RectTransform* panelRect = nullptr;
    engine::RectTransform* closeRect = nullptr;
    InventoryLayout layout;
};

}  // namespace Kestrovan::Screens
