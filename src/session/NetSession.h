#pragma once
// Runs the scene's side of a local-network session: starts hosting or joining when the scene
// starts, turns the players the network manager makes into the local player or a passive copy
// of another, and keeps what the run report tells of the session. A client that cannot get the
// host's seed (5 s to connect, 10 s more for the seed) or that receives a bad message leaves:
// it logs why, then loads the menu, or, without a window, quits with a failure.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/NetEndpoint.h"
#include "engine/net/NetworkManager.h"

namespace engine {
class GameObject;
}

namespace Kestrovan {

class GameData;
class KestrovanNetworkManager;
class NetworkingData;

struct NetSessionSettings {
    engine::NetRole role = engine::NetRole::None;
    engine::NetEndpoint endpoint;
    // A client that fails quits (with a failure) instead of loading the menu.
    bool headless = false;
    std::string menuScene = "Menu Scene";
};

// What the run report tells; kept past the scene, which is gone when the report is written.
struct NetSessionStatus {
    engine::NetRole role = engine::NetRole::None;
    // "hosting"; a client's "connecting", "awaiting seed", "seeded", "failed" or "closed".
    std::string state;
    std::string endpoint;
    std::optional<std::int32_t> seed;
    // Chunks generated or loaded before the host's seed was adopted (a client's must be 0).
    std::int64_t chunksBeforeSeed = 0;
    std::int64_t rejected = 0;
    std::int64_t refused = 0;
    std::int64_t clients = 0;
    std::optional<double> seedLatencyMs;
    std::optional<double> connectMs;
    bool failed = false;
};

class NetSession : public engine::Component {
public:
    static inline NetSessionStatus status;

    NetSessionSettings settings;
    KestrovanNetworkManager* manager = nullptr;
    NetworkingData* data = nullptr;

    // Makes the session's object ("Network Manager": the manager, the seed's data object and
    // this) and marks the game data networked; a client's world then waits for the seed and
    // stays in memory. Call it right after the game data is made, so that a host's player is
    // in place before the world starts streaming.
    static NetSession& Build(const NetSessionSettings& settings, GameData& gameData,
                             engine::GameObject& playerTemplate);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlayerSpawned(engine::GameObject& player, bool local);
    void OnClientFailed();
    void RefreshStatus();

    GameData* gameData = nullptr;
};

}  // namespace Kestrovan
