/*
 * Folds a group of rows in step with a fade driven from outside. ClickedHeading flips the goal and
 * sets the fade Running; Update follows its percentage and settles the rows once it stops.
 */
#include "screens/InventoryGroupHeading.h"

namespace Kestrovan::Screens {

void InventoryGroupHeading::Start() {
    baseHeight = minimumHeight;
    working = false;
}

void InventoryGroupHeading::ClickedHeading() {
    expanded = !expanded;
    working = true;
    if (!expanded) {
        minimumHeight = baseHeight + static_cast<float>(linkedItemRows.size()) * itemSlotHeight;
        for (Row& row : linkedItemRows) row.onFadingLayer = true;
        // From its end, fading out.
        fadePercentage = 1.0f;
    } else {
        // From its start, fading in; the rows take their places first.
        fadePercentage = 0.0f;
        // Rows must be active to be seen fading in; on folding they stay active until Update ends
        // the fade.
        for (Row& row : linkedItemRows) {
            row.active = true;
            row.onFadingLayer = true;
        }
    }
    fadeState = FadeState::Running;
}

void InventoryGroupHeading::Collapse() {
    expanded = false;
    for (Row& row : linkedItemRows) {
        row.onFadingLayer = true;
        row.active = false;
    }
}

void InventoryGroupHeading::ExpandNow() {
    expanded = true;
    working = true;
    fadePercentage = 1.0f;
    fadeState = FadeState::Finished;
}

void InventoryGroupHeading::Update() {
    if (!working) return;
    // With a heading of 30 and 4 rows of 20, a fade at 0.5 gives 30 + 0.5 * 20 * 4 = 70.
    minimumHeight =
        headingHeight + fadePercentage * itemSlotHeight * static_cast<float>(linkedItemRows.size());
    if (fadeState == FadeState::Running) return;
    working = false;
    minimumHeight = headingHeight;
    for (Row& row : linkedItemRows) {
        if (expanded)
            row.onFadingLayer = false;
        else
            row.active = false;
    }
}

}  // namespace Kestrovan::Screens
