#pragma once
// The open chest beside the inventory: one cell per chest slot (slot i is cells[i]), cells
// pooled across chests. The chest's contents stay in the chest manager; drops into its cells
// reach it through the rules. Hiding it closes the chest. Main thread only.
#include <vector>

#include "screens/ContainerWindow.h"

namespace Kestrovan::Screens {

class ChestScreen : public ContainerWindow {
public:
    static inline ChestScreen* Instance = nullptr;

    // Every cell ever made, in creation order.
    std::vector<CellView*> gridItems;

    static ChestScreen& Build(engine::GameObject& parent);
    void Awake() override;
    void OnDestroy() override;

    // Shows the chest manager's open chest: its cells and the icons of its stacks.
    void Show();
    // Shows `count` empty cells.
    void Show(int count);
    void Hide();
    // An icon for the open chest's stack in `slot`; a slot without a cell is logged and skipped.
    void CreateItemIcon(int slot);
    void HideItemIcon(int slot);
    int CellsShown() const { return shown; }
    void Layout(int width, int height);

private:
    int shown = 0;
};

}  // namespace Kestrovan::Screens
