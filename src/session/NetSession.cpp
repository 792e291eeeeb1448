/*
 * Builds the session's object, starts the host or client, and copies the network manager's figures
 * into a static status. Build wires the components together before Start uses them; from then on
 * the manager calls back for spawned players and a failed client. Each update refreshes the
 * status, and a last refresh on destruction leaves final figures for the run report.
 */
#include "session/NetSession.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "player/Player.h"
#include "saving/GameData.h"
#include "saving/Saving.h"
#include "session/KestrovanNetworkManager.h"
#include "session/NetworkingData.h"
#include "streaming/ChunkManager.h"

namespace Kestrovan {
namespace {

// Idle reads as "connecting", so a client has a state name before its connection begins. The
// switch has no default, which lets compilers warn when a phase is added; the final return covers
// values outside the enum.
const char* ClientStateName(engine::NetClientPhase phase) {
    switch (phase) {
        case engine::NetClientPhase::Idle:
        case engine::NetClientPhase::Connecting:
            return "connecting";
        case engine::NetClientPhase::AwaitingState:
            return "awaiting seed";
        case engine::NetClientPhase::Ready:
            return "seeded";
        case engine::NetClientPhase::Failed:
            return "failed";
        case engine::NetClientPhase::Closed:
            return "closed";
    }
    return "unknown";
}

}  // namespace

NetSession& NetSession::Build(const NetSessionSettings& settings, GameData& gameData,
                              engine::GameObject& playerTemplate) {
    gameData.networkedGame = true;
    if (settings.role == engine::NetRole::Client) {
        // Set here, ahead of Start, so that the client's world is already marked as waiting and in
        // memory before any connection is tried. The save data takes the same mark if it exists.
        gameData.awaitingSeed = true;
        gameData.worldInMemory = true;
        if (gameData.worldSaveData != nullptr) gameData.worldSaveData->inMemory = true;
    }
    auto& object = engine::GameObject::Create("Network Manager");
    auto& manager = object.AddComponent<KestrovanNetworkManager>();
    auto& data = object.AddComponent<NetworkingData>();
    manager.data = &data;
    manager.playerPrefab = &playerTemplate;
    // The only scene object: numbered 1 on both sides.
    manager.AddSceneObject(data);
    auto& session = object.AddComponent<NetSession>();
    session.settings = settings;
    session.manager = &manager;
    session.data = &data;
    session.gameData = &gameData;
    // The status is static, so figures from an earlier session would otherwise carry over into
    // this one.
    status = NetSessionStatus{};
    status.role = settings.role;
    status.endpoint = settings.endpoint.ToString();
    return session;
}

void NetSession::Start() {
    if (manager == nullptr || data == nullptr) return;
    // The callbacks are set before StartHost or StartClient: starting a host spawns its local
    // player within the call, and that spawn would otherwise go unnoticed.
    manager->onPlayerSpawned = [this](engine::GameObject& player, bool local) {
        OnPlayerSpawned(player, local);
    };
    manager->onClientFailed = [this](const std::string&) { OnClientFailed(); };
    data->seedArriving = [](std::int32_t) {
        const ChunkManager* world = ChunkManager::Instance();
        if (world == nullptr) return;
        auto& stats = const_cast<ChunkManager*>(world)->Stats();
        // Counted just before the seed is adopted, from both sources: 2 generated and 1 loaded
        // give 3. Without a chunk manager the count keeps its value.
        status.chunksBeforeSeed = stats.generated.load() + stats.loadedFromSave.load();
    };
    if (settings.role == engine::NetRole::Host) {
        if (!manager->StartHost(settings.endpoint)) {
            status.failed = true;
            status.state = "failed";
            if (settings.headless) engine::Application::Quit();
            return;
        }
        // Read back from the manager, so the report names its endpoint and not merely the one
        // asked for.
        status.endpoint = manager->endpoint().ToString();
    } else if (settings.role == engine::NetRole::Client) {
        if (!manager->StartClient(settings.endpoint)) {
            OnClientFailed();
            return;
        }
    }
    RefreshStatus();
}

void NetSession::Update() {
    RefreshStatus();
}

void NetSession::OnDestroy() {
    RefreshStatus();
}

void NetSession::RefreshStatus() {
    if (manager == nullptr) return;
    const engine::NetStats& stats = manager->stats();
    status.rejected = stats.rejected;
    status.refused = stats.refused;
    status.connectMs = stats.connectedMs;
    if (manager->role() == engine::NetRole::Host) {
        status.state = "hosting";
        status.clients = static_cast<std::int64_t>(manager->ConnectedClients());
        if (data != nullptr) status.seed = data->NetworkworldSeed();
    } else if (manager->role() == engine::NetRole::Client) {
        status.state = ClientStateName(manager->phase());
        // `readyMs` keeps the seed in the report after a seeded client has moved on to another
        // phase, such as Closed. Before either condition holds, `seed` stays empty instead of
        // showing the default 0.
        if (manager->phase() == engine::NetClientPhase::Ready || stats.readyMs) {
            status.seedLatencyMs = stats.readyMs;
            if (data != nullptr) status.seed = data->NetworkworldSeed();
        }
    }
    // Comes last, so that a failure outranks whatever state the role or phase gave above.
    if (status.failed) status.state = "failed";
}

void NetSession::OnPlayerSpawned(engine::GameObject& object, bool local) {
    Player* player = object.GetComponent<Player>();
    if (player == nullptr) {
        engine::Debug::LogError("The session's player template has no Player component");
        return;
    }
    if (!local) {
        player->BecomeRemoteCopy();
        return;
    }
    if (gameData == nullptr) return;
    // Set before the callback, which therefore already sees the player as spawned. Remote copies
    // returned earlier and never set it.
    gameData->playerSpawned = true;
    if (gameData->adoptLocalPlayer) gameData->adoptLocalPlayer(object);
}

void NetSession::OnClientFailed() {
    // Refreshed first, so that the latency test below sees the latest figures: a client that got
    // its seed and failed later is not logged as having received none.
    RefreshStatus();
    status.failed = true;
    status.state = "failed";
    if (!status.seedLatencyMs)
        engine::Debug::LogError(fmt::format("No world seed from host {}", settings.endpoint.ToString()));
    if (settings.headless) {
        engine::Application::Quit();
    } else {
        engine::SceneManager::LoadScene(settings.menuScene);
    }
}

}  // namespace Kestrovan
