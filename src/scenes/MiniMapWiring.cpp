#include "scenes/MiniMapWiring.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "player/Player.h"
#include "screens/MiniMap.h"
#include "streaming/ChunkManager.h"

namespace Kestrovan {

using Screens::MiniMap;

MiniMap& WireMiniMap(engine::RectTransform& holder, ChunkManager& manager, Player& player) {
    MiniMap& map = MiniMap::Create(holder.transform());
    // Only the first start and the starts after a reset run a worker; a second call is ignored.
    player.services.enteredWorld = [] {
        if (MiniMap::Instance != nullptr) MiniMap::Instance->StartUpdating();
    };
    manager.threadsRestarted = [] {
        if (MiniMap::Instance != nullptr) MiniMap::Instance->StartUpdating();
    };
    return map;
}

}  // namespace Kestrovan
