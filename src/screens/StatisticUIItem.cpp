/*
 * Fills one row and takes its delay from the shared `index`, so rows must be filled in the order
 * they should appear.
 */
#include "screens/StatisticUIItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/transitions/TransitionalObject.h"

namespace Kestrovan::Screens {

void StatisticUIItem::SetData(std::string_view titleText, std::string_view countText, bool dim) {
    if (title != nullptr) title->SetText(titleText);
    if (count != nullptr) count->SetText(countText);
    if (backing != nullptr) {
        engine::Color colour = backing->color();
        colour.a = dim ? 0.5f : 1.0f;
        backing->SetColor(colour);
    }
    // The third row since the reset has index 2 and waits 0.06 seconds.
    delay = static_cast<float>(index) * Stagger;
    if (transition != nullptr) transition->SetDelay(delay);
    ++index;
}

}  // namespace Kestrovan::Screens
