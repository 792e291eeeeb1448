#pragma once
// The run report's view of the local player: whether it spawned, where it stands against the
// ground under it, its survival values, flight and jumps. Read while the scene exists.
#include <nlohmann/json.hpp>

namespace Kestrovan {

nlohmann::json PlayerReport();

}  // namespace Kestrovan
