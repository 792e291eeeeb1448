#pragma once
// The run report's view of the player's hands: the block under the crosshair and the face hit,
// digs, placements, handler calls by kind, swimming and climbing. Read while the scene exists.
#include <nlohmann/json.hpp>

namespace Kestrovan {

nlohmann::json InteractionReport();

}  // namespace Kestrovan
