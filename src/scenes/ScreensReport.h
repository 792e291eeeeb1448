#pragma once
// The report's "screens": the open screen and the history of changes and scene loads.
#include <nlohmann/json.hpp>

namespace Kestrovan {

nlohmann::json ScreensReport();

}  // namespace Kestrovan
