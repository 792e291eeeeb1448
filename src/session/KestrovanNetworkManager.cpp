/*
 * Copies the loaded game's world seed into the networked data, when both exist, ahead of the base
 * host start.
 */
#include "session/KestrovanNetworkManager.h"

#include "saving/GameData.h"
#include "session/NetworkingData.h"

namespace Kestrovan {

void KestrovanNetworkManager::OnStartHost() {
    if (data != nullptr && GameData::Instance != nullptr)
        data->NetworkworldSeed(GameData::Instance->worldSeed.load());
    engine::NetworkManager::OnStartHost();
}

}  // namespace Kestrovan
