#pragma once
// A category tab of the inventory list: a click on another tab rebuilds the view for it. Model
// only. Main thread only.
#include <cstdint>
#include <functional>

namespace Kestrovan::Screens {

class InventoryTabUI {
public:
    static inline std::int32_t lastSelectedTab = -1;

    std::int32_t tabIndex = 0;
    bool selected = false;
    std::int32_t transitionsPlayed = 0;
    // The screen's rebuild of its view for a tab.
    std::function<void(std::int32_t)> showTab;

    void ClickedTab();
};

}  // namespace Kestrovan::Screens
