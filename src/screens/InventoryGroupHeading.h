#pragma once
// A collapsible heading of one item group in the inventory list. Model only: the fade is a percentage that
// the screen's transition drives, and rows are flags.
#include <cstdint>
#include <vector>

namespace Kestrovan::Screens {

class InventoryGroupHeading {
public:
    struct Row {
        bool active = true;
        // Under the fading layer (fading with the others) rather than in the list.
        bool onFadingLayer = false;
    };
    enum class FadeState { Waiting, Running, Finished };

    float itemSlotHeight = 0.0f;
    float headingHeight = 0.0f;
    float baseHeight = -1.0f;
    float minimumHeight = 0.0f;
    bool expanded = true;
    bool working = false;
    std::vector<Row> linkedItemRows;
    // The fading transition: its percentage (0 hidden .. 1 shown) and state.
    float fadePercentage = 1.0f;
    FadeState fadeState = FadeState::Waiting;

    void Start();
    void ClickedHeading();
    void Collapse();
    void ExpandNow();
    // One frame; the transition has already moved fadePercentage and fadeState.
    void Update();
};

}  // namespace Kestrovan::Screens
