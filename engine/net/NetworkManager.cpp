/*
 * Runs one ENet session as host or as client, driven by Service. StartHost and StartClient build a
 * Session aside and install it once their steps have succeeded; StopSession tears it down. On the
 * host, ServiceHost welcomes or drops peers and keeps the player list, through which
 * SendDirtyStates then finds whom to tell of changes. On a client, ServiceClient passes the host's
 * packets to objects and moves clientPhase from Connecting through AwaitingState to Ready, while
 * FailClient ends the session on a refused message, a disconnect or a timeout.
 */
#include "engine/net/NetworkManager.h"

#include <enet/enet.h>

#include <array>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetMessage.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/PackedWriter.h"

namespace engine {
namespace {

// enet_initialize and enet_deinitialize, counted, so that several managers (tests run a host
// and clients in one process) share the library.
class EnetLibrary {
public:
    static bool Acquire() {
        std::lock_guard guard(lock);
        if (users == 0 && enet_initialize() != 0) return false;
        ++users;
        return true;
    }
    static void Release() {
        std::lock_guard guard(lock);
        // With two users the first Release only lowers the count to 1; the second reaches 0 and
        // shuts the library down.
        if (users > 0 && --users == 0) enet_deinitialize();
    }

private:
    static inline std::mutex lock;
    static inline int users = 0;
};

struct HostDeleter {
    void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
struct PacketDeleter {
    void operator()(ENetPacket* packet) const { enet_packet_destroy(packet); }
};
using HostPtr = std::unique_ptr<ENetHost, HostDeleter>;
using PacketPtr = std::unique_ptr<ENetPacket, PacketDeleter>;

std::string AddressText(const ENetAddress& address) {
    std::array<char, 64> text{};
    if (enet_address_get_host_ip(&address, text.data(), text.size()) != 0) return "?";
    return fmt::format("{}:{}", text.data(), address.port);
}

bool Send(ENetPeer* peer, std::span<const std::uint8_t> bytes) {
    // ENet copies the bytes here, so the caller's buffer may go as soon as this returns. Reliable
    // packets on the one channel arrive in the order sent, which the welcome in ServiceHost relies
    // on.
    PacketPtr packet(enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    if (!packet) return false;
    // ENet owns a packet it accepted.
    if (enet_peer_send(peer, 0, packet.get()) != 0) return false;
    packet.release();
    return true;
}

// Takes numeric addresses only: enet_address_set_host_ip looks no names up, so the main thread
// cannot stall on DNS.
std::optional<ENetAddress> ToAddress(const NetEndpoint& endpoint) {
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, endpoint.address.c_str()) != 0) return std::nullopt;
    address.port = endpoint.port;
    return address;
}

}  // namespace

struct NetworkManager::Session {
    struct Player {
        std::uint32_t netId = 0;
        GameObject* object = nullptr;
        // The connection it belongs to; none for the host's own player.
        ENetPeer* peer = nullptr;
    };

    ~Session() {
        // Members are destroyed only after this body, so the host has to go by hand: its socket
        // must close while the library is still up.
        host.reset();
        if (libraryHeld) EnetLibrary::Release();
    }

    // Stays false when Acquire failed, so that the destructor does not give back a use that was
    // not taken.
    bool libraryHeld = false;
    HostPtr host;
    ENetPeer* server = nullptr;
    std::vector<Player> players;
};

NetworkManager::NetworkManager() = default;

NetworkManager::~NetworkManager() {
    if (Instance == this) Instance = nullptr;
}

void NetworkManager::Awake() {
    Instance = this;
}

void NetworkManager::OnDestroy() {
    StopSession();
    if (Instance == this) Instance = nullptr;
}

void NetworkManager::AddSceneObject(NetworkBehaviour& behaviour) {
    objects.AddSceneObject(behaviour);
}

std::size_t NetworkManager::ConnectedClients() const {
    // The role outlives the session, so both are tested. The host's own player has no peer and
    // does not count.
    if (!session || currentRole != NetRole::Host) return 0;
    std::size_t count = 0;
    for (const Session::Player& player : session->players) count += player.peer != nullptr ? 1 : 0;
    return count;
}

double NetworkManager::SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
}

bool NetworkManager::StartHost(const NetEndpoint& endpoint) {
    // Runs before the address is checked, so a call that fails still ends the session that was
    // running.
    StopSession();
    const auto address = ToAddress(endpoint);
    if (!address) {
        Debug::LogError(fmt::format("Cannot host on {}: not an IPv4 address", endpoint.ToString()));
        return false;
    }
    auto fresh = std::make_unique<Session>();
    fresh->libraryHeld = EnetLibrary::Acquire();
    if (!fresh->libraryHeld) {
        Debug::LogError("Cannot host: the network library did not start");
        return false;
    }
    fresh->host.reset(enet_host_create(&*address, MaxPeers, 1, 0, 0));
    if (!fresh->host) {
        Debug::LogError(fmt::format("Cannot host on {}: the address cannot be bound", endpoint.ToString()));
        return false;
    }
    fresh->host->maximumPacketSize = MaxPacketSize;
    ENetAddress bound{};
    // Asks the socket because with port 0 the system chooses: endpoint() then reports, say, 53124
    // instead of 0, and that is the port a client has to join.
    enet_socket_get_address(fresh->host->socket, &bound);
    session = std::move(fresh);
    currentRole = NetRole::Host;
    sessionEndpoint = endpoint;
    sessionEndpoint.port = bound.port;
    startedAt = std::chrono::steady_clock::now();
    for (NetworkBehaviour* behaviour : objects.SceneObjects()) {
        behaviour->isServer = true;
        behaviour->isClient = true;
    }
    Debug::Log(fmt::format("Hosting on {}", sessionEndpoint.ToString()));
    OnStartHost();
    return true;
}

// Needs session and currentRole in place: SpawnPlayer reads the role, and the player goes into the
// session's list. With a prefab, the host of a new manager's first session is player 0x10000 and
// the first client to join 0x10001.
void NetworkManager::OnStartHost() {
    if (playerPrefab != nullptr) {
        const std::uint32_t netId = nextPlayerNetId++;
        if (GameObject* player = SpawnPlayer(netId, true))
            session->players.push_back({.netId = netId, .object = player, .peer = nullptr});
    }
    for (NetworkBehaviour* behaviour : objects.SceneObjects()) behaviour->OnStartClient();
}

// True means only that the attempt began; the outcome comes later, from ServiceClient or
// CheckClientTimeouts, as a phase change or a call of onClientFailed. A false return is logged but
// does not call onClientFailed.
bool NetworkManager::StartClient(const NetEndpoint& endpoint) {
    StopSession();
    const auto address = ToAddress(endpoint);
    if (!address) {
        Debug::LogError(fmt::format("Cannot join {}: not an IPv4 address", endpoint.ToString()));
        return false;
    }
    auto fresh = std::make_unique<Session>();
    fresh->libraryHeld = EnetLibrary::Acquire();
    if (fresh->libraryHeld) fresh->host.reset(enet_host_create(nullptr, 1, 1, 0, 0));
    if (!fresh->host) {
        Debug::LogError(fmt::format("Cannot join {}: no network host could be made", endpoint.ToString()));
        return false;
    }
    fresh->host->maximumPacketSize = MaxPacketSize;
    fresh->server = enet_host_connect(fresh->host.get(), &*address, 1, connectData);
    if (fresh->server == nullptr) {
        Debug::LogError(fmt::format("Cannot join {}: no connection could be started", endpoint.ToString()));
        return false;
    }
    enet_host_flush(fresh->host.get());
    Debug::Log(fmt::format("Joining host {}", endpoint.ToString()));
    session = std::move(fresh);
    currentRole = NetRole::Client;
    clientPhase = NetClientPhase::Connecting;
    sessionEndpoint = endpoint;
    startedAt = std::chrono::steady_clock::now();
    for (NetworkBehaviour* behaviour : objects.SceneObjects()) {
        behaviour->isServer = false;
        behaviour->isClient = true;
    }
    return true;
}

// Does nothing without a session, so a second call is harmless. The peers get disconnect data 0,
// which a client reports as the host having closed the session.
void NetworkManager::StopSession() {
    if (!session) return;
    if (session->host) {
        for (std::size_t i = 0; i < session->host->peerCount; ++i) {
            ENetPeer& peer = session->host->peers[i];
            // The array holds every slot, used or not. The _now form notifies the peer at once and
            // raises no local event, which could not be serviced after the reset below.
            if (peer.state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&peer, 0);
        }
        enet_host_flush(session->host.get());
    }
    session.reset();
    if (currentRole == NetRole::Client && clientPhase != NetClientPhase::Failed)
        clientPhase = NetClientPhase::Closed;
}

void NetworkManager::Service() {
    if (!session || !session->host) return;
    if (currentRole == NetRole::Host) {
        ServiceHost();
        // Comes after the events, so that a client welcomed in this call has the whole state
        // before the first change reaches it.
        SendDirtyStates();
    } else {
        ServiceClient();
        if (session) CheckClientTimeouts();
    }
    if (session && session->host) enet_host_flush(session->host.get());
}

void NetworkManager::ServiceHost() {
    ENetEvent event{};
    while (session && enet_host_service(session->host.get(), &event, 0) > 0) {
        ENetPeer* peer = event.peer;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const std::string from = AddressText(peer->address);
                // Both the id and the version must match. The default is 0x4B5356 << 8 | 1 =
                // 0x4B535601, which the log line splits back into 4b5356 and 1.
                if (event.data != connectData) {
                    ++counters.refused;
                    Debug::LogWarning(fmt::format(
                        "Refused {}: it speaks protocol {:06x} version {}, this host {:06x} version {}", from,
                        event.data >> 8, event.data & 0xFF, connectData >> 8, connectData & 0xFF));
                    // No player is listed for this peer yet, so there is nothing to undo. The
                    // client finds the code in event.data and words its failure by it.
                    enet_peer_disconnect_now(peer, RefusedVersion);
                    break;
                }
                // Scene objects first, then every player, the newcomer's own last: it starts once
                // it knows them all.
                std::vector<std::uint8_t> state(MaxPacketSize);
                bool sent = true;
                for (NetworkBehaviour* behaviour : objects.SceneObjects()) {
                    PackedWriter writer(state);
                    behaviour->OnSerialize(writer, true);
                    // Once false, sent stays false and the later sends are skipped; the peer is
                    // then dropped rather than left with part of the world.
                    sent = sent && writer.ok() &&
                           Send(peer, EncodeObjectState(behaviour->netId, true, writer.written()));
                }
                for (const Session::Player& player : session->players)
                    sent = sent && Send(peer, EncodeSpawnPlayer(player.netId, false));
                const std::uint32_t netId = nextPlayerNetId++;
                sent = sent && Send(peer, EncodeSpawnPlayer(netId, true));
                if (!sent) {
                    Debug::LogError(fmt::format("Could not welcome {}: it is dropped", from));
                    enet_peer_disconnect_now(peer, RefusedFull);
                    break;
                }
                // The newcomer is not in the list yet, so it does not hear of itself a second
                // time.
                for (const Session::Player& player : session->players) {
                    if (player.peer != nullptr) Send(player.peer, EncodeSpawnPlayer(netId, false));
                }
                GameObject* object = playerPrefab != nullptr ? SpawnPlayer(netId, false) : nullptr;
                // Listed even without an object, because SendDirtyStates and ConnectedClients find
                // the clients through this list.
                session->players.push_back({.netId = netId, .object = object, .peer = peer});
                ++counters.welcomed;
                Debug::Log(fmt::format("Client {} joined as player {}", from, netId));
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                // Freed whatever happens next.
                const PacketPtr packet(event.packet);
                ++counters.rejected;
                Debug::LogWarning(fmt::format("Dropped client {}: clients send nothing, it sent {} bytes",
                                              AddressText(peer->address), packet->dataLength));
                // ENet raises no disconnect event for this call, so control falls into the next
                // case, which removes the player.
                enet_peer_disconnect_now(peer, DroppedForMessage);
                [[fallthrough]];
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto& players = session->players;
                for (auto it = players.begin(); it != players.end(); ++it) {
                    if (it->peer != peer) continue;
                    if (it->object != nullptr) Destroy(*it->object);
                    players.erase(it);
                    break;
                }
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

// Sends each changed scene object to the remote players. The mask is cleared even when nobody is
// connected, since a later client gets the whole state in its welcome.
void NetworkManager::SendDirtyStates() {
    std::vector<std::uint8_t> state;
    for (NetworkBehaviour* behaviour : objects.SceneObjects()) {
        if (behaviour->DirtyBits() == 0) continue;
        state.assign(MaxPacketSize, 0);
        PackedWriter writer(state);
        const bool changed = behaviour->OnSerialize(writer, false);
        behaviour->ClearAllDirtyBits();
        if (!changed || !writer.ok()) continue;
        const std::vector<std::uint8_t> message =
            EncodeObjectState(behaviour->netId, false, writer.written());
        for (const Session::Player& player : session->players) {
            if (player.peer != nullptr) Send(player.peer, message);
        }
    }
}

void NetworkManager::ServiceClient() {
    ENetEvent event{};
    while (session && enet_host_service(session->host.get(), &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                clientPhase = NetClientPhase::AwaitingState;
                connectedAt = std::chrono::steady_clock::now();
                counters.connectedMs = SecondsSinceStart() * 1000.0;
                Debug::Log(fmt::format("Connected to host {}", sessionEndpoint.ToString()));
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                const PacketPtr packet(event.packet);
                const std::span<const std::uint8_t> bytes(packet->data, packet->dataLength);
                // An empty refusal means the message was accepted. The bytes are a view into the
                // packet, which is freed at the end of this case.
                std::string refusal = event.peer != session->server
                                          ? "a packet from a peer that is not the host"
                                          : objects.Apply(bytes);
                if (!refusal.empty()) {
                    ++counters.rejected;
                    FailClient("Rejected a message from host " + sessionEndpoint.ToString() + ": " + refusal);
                    return;
                }
                // Spawns that arrive before the initial state is complete wait in objects until
                // BecomeReady takes them; from then on they are made as their packet arrives.
                if (clientPhase == NetClientPhase::AwaitingState && objects.Ready()) {
                    BecomeReady();
                } else if (clientPhase == NetClientPhase::Ready) {
                    for (const PlayerSpawn& spawn : objects.TakeSpawns())
                        SpawnPlayer(spawn.netId, spawn.local);
                }
                break;
            }
            // Also raised when the connection attempt fails or the peer times out; those carry no
            // code from the host and get the second message.
            case ENET_EVENT_TYPE_DISCONNECT:
                if (event.data == RefusedVersion) {
                    FailClient(
                        fmt::format("Host {} refused this version of the game", sessionEndpoint.ToString()));
                } else {
                    FailClient(fmt::format("Host {} closed the session", sessionEndpoint.ToString()));
                }
                return;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

void NetworkManager::BecomeReady() {
    // Players first, so that the local one is in place before the scene objects start the world.
    for (const PlayerSpawn& spawn : objects.TakeSpawns()) SpawnPlayer(spawn.netId, spawn.local);
    // Set before the hooks run, so that OnStartClient already sees phase() as Ready.
    clientPhase = NetClientPhase::Ready;
    for (NetworkBehaviour* behaviour : objects.SceneObjects()) behaviour->OnStartClient();
    counters.readyMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - connectedAt).count();
}

// Each phase has its own clock: the connect limit runs from startedAt, the state limit from
// connectedAt. With the defaults, a connection made after 4 s leaves the host until 14 s after
// StartClient. The other phases have no limit here.
void NetworkManager::CheckClientTimeouts() {
    if (clientPhase == NetClientPhase::Connecting && SecondsSinceStart() > connectTimeout) {
        FailClient(
            fmt::format("No connection to host {} within {} s", sessionEndpoint.ToString(), connectTimeout));
    } else if (clientPhase == NetClientPhase::AwaitingState &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - connectedAt).count() >
                   stateTimeout) {
        FailClient(
            fmt::format("Host {} sent no world state within {} s", sessionEndpoint.ToString(), stateTimeout));
    }
}

// The order matters: StopSession leaves the phase at Closed, so Failed is written after it, and
// the callback comes last so that a StartClient made from it keeps its Connecting phase. The
// session is gone on return, so callers must not touch it.
void NetworkManager::FailClient(const std::string& why) {
    Debug::LogError(why);
    StopSession();
    clientPhase = NetClientPhase::Failed;
    if (onClientFailed) onClientFailed(why);
}

// Prepares every NetworkBehaviour of the new player before onPlayerSpawned runs; they all share
// the player's netId. Returns null without a prefab. Reads currentRole, which must be set by then:
// only a client registers the behaviours with objects.
GameObject* NetworkManager::SpawnPlayer(std::uint32_t netId, bool local) {
    if (playerPrefab == nullptr) return nullptr;
    GameObject& player = Instantiate(*playerPrefab);
    const bool hosting = currentRole == NetRole::Host;
    for (NetworkBehaviour* behaviour : player.GetComponents<NetworkBehaviour>()) {
        // NetworkBehaviour's copy constructor carries none of these fields over from the prefab,
        // so each copy gets them here.
        behaviour->netId = netId;
        behaviour->isLocalPlayer = local;
        behaviour->isServer = hosting;
        behaviour->isClient = true;
        if (!hosting) objects.AddPlayer(netId, *behaviour);
    }
    if (onPlayerSpawned) onPlayerSpawned(player, local);
    return &player;
}

}  // namespace engine
