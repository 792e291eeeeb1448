/*
 * Reports the open screen and the screen history as JSON, each change being a [frame, name] pair
 * in the history's own order.
 */
#include "scenes/ScreensReport.h"

#include "screens/ScreenHistory.h"

namespace Kestrovan {

nlohmann::json ScreensReport() {
    nlohmann::json history = nlohmann::json::array();
    for (const auto& change : Screens::ScreenHistory::Entries())
        history.push_back({change.frame, change.name});
    return {{"open", Screens::ScreenHistory::Open()}, {"history", std::move(history)}};
}

}  // namespace Kestrovan
