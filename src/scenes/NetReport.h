#pragma once
// The run report's "net" field: the session's role, state and seed.
#include <nlohmann/json.hpp>

namespace Kestrovan {

nlohmann::json NetReport();

}  // namespace Kestrovan
