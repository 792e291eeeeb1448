/*
 * Rebuilds the view on a click, unless the index shared by every tab already matches.
 */
#include "screens/InventoryTabUI.h"

namespace Kestrovan::Screens {

void InventoryTabUI::ClickedTab() {
    if (tabIndex == lastSelectedTab) return;
    if (showTab) showTab(tabIndex);
    selected = true;
    ++transitionsPlayed;
    lastSelectedTab = tabIndex;
}

}  // namespace Kestrovan::Screens
