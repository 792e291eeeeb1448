#pragma once
// The game's network manager: when this process starts hosting, the world seed goes into the
// session's NetworkingData before the base host start spawns the local player.
#include "engine/net/NetworkManager.h"

namespace Kestrovan {

class NetworkingData;

class KestrovanNetworkManager : public engine::NetworkManager {
public:
    NetworkingData* data = nullptr;

protected:
    void OnStartHost() override;
};

}  // namespace Kestrovan
