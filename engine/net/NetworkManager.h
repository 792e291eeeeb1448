#pragma once
// A local-network session over ENet: one process hosts, others join. The host sends each client
// that connects the initial state of every scene object and the players (one per connection,
// numbered by the host), then the changes of dirty objects; clients send nothing. One reliable
// channel, at most MaxPeers peers, packets of at most MaxPacketSize bytes; the connect data
// carries the protocol id and version, and a peer with others is refused.
//
// Everything runs on the main thread: Update services ENet once a frame without waiting, so
// there are no threads and no locks. A message that fails its checks is counted; the host drops
// the peer that sent it and goes on serving the others, a client leaves the session.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/NetClientState.h"
#include "engine/net/NetEndpoint.h"

namespace engine {

class GameObject;
class NetworkBehaviour;

enum class NetRole : std::uint8_t { None, Host, Client };
enum class NetClientPhase : std::uint8_t { Idle, Connecting, AwaitingState, Ready, Failed, Closed };

struct NetStats {
    // Messages that failed their checks (and, on the host, every packet a client sent).
    std::int64_t rejected = 0;
    // Peers refused at connect (wrong protocol or version, or no room).
    std::int64_t refused = 0;
    // Clients welcomed since the host started.
    std::int64_t welcomed = 0;
    // Client: from the connection being made to the end of the scene objects' OnStartClient.
    std::optional<double> readyMs;
    // Client: from StartClient to the connection being made.
    std::optional<double> connectedMs;
};

class NetworkManager : public Component {
public:
    static inline NetworkManager* Instance = nullptr;

    static constexpr std::uint32_t ProtocolId = 0x4B5356;
    static constexpr std::uint32_t ProtocolVersion = 1;
    static constexpr std::size_t MaxPeers = 8;
    // Players are numbered from here, clear of the scene objects.
    static constexpr std::uint32_t FirstPlayerNetId = 0x10000;
    // ENet's disconnect data of a refused peer.
    static constexpr std::uint32_t RefusedVersion = 1;
    static constexpr std::uint32_t RefusedFull = 2;
    static constexpr std::uint32_t DroppedForMessage = 3;

    static constexpr std::uint32_t ConnectData(std::uint32_t id, std::uint32_t version) {
        return (id << 8) | (version & 0xFF);
    }

    // The template players are made from (Instantiate); none makes sessions without players.
    GameObject* playerPrefab = nullptr;
    double connectTimeout = 5.0;
    // From the connection to the last scene object's initial state.
    double stateTimeout = 10.0;
    // What this side's connect data says; tests change it to speak another version.
    std::uint32_t connectData = ConnectData(ProtocolId, ProtocolVersion);
    // A player object was made (local: the one this process controls), before its components
    // start; its NetworkBehaviours are numbered already.
    std::function<void(GameObject& player, bool local)> onPlayerSpawned;
    // A client left the session before or after it was ready; the text says why.
    std::function<void(const std::string& why)> onClientFailed;

    NetworkManager();
    ~NetworkManager() override;
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    void Awake() override;
    void Update() override { Service(); }
    void OnDestroy() override;

    // Numbers a scene object; both sides add theirs in the same order before the session starts.
    void AddSceneObject(NetworkBehaviour& behaviour);
    // Listens on the endpoint (port 0: a free one) and logs "Hosting on ADDR:PORT".
    bool StartHost(const NetEndpoint& endpoint);
    bool StartClient(const NetEndpoint& endpoint);
    void StopSession();
    // Handles every event ENet has, sends what the scene objects changed, checks the timeouts.
    void Service();

    NetRole role() const { return currentRole; }
    NetClientPhase phase() const { return clientPhase; }
    // The host's bound address, or the address a client joins.
    const NetEndpoint& endpoint() const { return sessionEndpoint; }
    const NetStats& stats() const { return counters; }
    std::size_t ConnectedClients() const;

protected:
    // The host has started: spawns its own player and starts the scene objects' clients.
    virtual void OnStartHost();

private:
    struct Session;

    void ServiceHost();
    void ServiceClient();
    void SendDirtyStates();
    void CheckClientTimeouts();
    void FailClient(const std::string& why);
    void BecomeReady();
    GameObject* SpawnPlayer(std::uint32_t netId, bool local);
    double SecondsSinceStart() const;

    std::unique_ptr<Session> session;
    NetClientState objects;
    NetRole currentRole = NetRole::None;
    NetClientPhase clientPhase = NetClientPhase::Idle;
    NetEndpoint sessionEndpoint;
    NetStats counters;
    std::chrono::steady_clock::time_point startedAt{};
    std::chrono::steady_clock::time_point connectedAt{};
    std::uint32_t nextPlayerNetId = FirstPlayerNetId;
};

}  // namespace engine
