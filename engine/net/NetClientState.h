#pragma once
// What a client knows of the session's objects, and the checks every message from the host
// passes before it changes anything: the form (DecodeNetMessage), a known netId, an initial
// state before any update and only one, a state read exactly to its end, one local player and
// no netId spawned twice. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/NetMessage.h"

namespace engine {

class NetworkBehaviour;

struct PlayerSpawn {
    std::uint32_t netId = 0;
    bool local = false;
};

class NetClientState {
public:
    // Numbers the object (1, 2, ... in the order added) and returns its netId.
    std::uint32_t AddSceneObject(NetworkBehaviour& behaviour);
    // A spawned player's behaviour, reachable by its netId from now on.
    void AddPlayer(std::uint32_t netId, NetworkBehaviour& behaviour);
    void RemovePlayer(std::uint32_t netId);

    // Applies one packet. Returns the reason it was refused, empty when it was applied.
    std::string Apply(std::span<const std::uint8_t> bytes);

    // Every scene object has its initial state and the host has named this client's player.
    bool Ready() const;
    bool AllSceneStatesReceived() const { return initialisedCount == sceneObjects.size(); }
    // The players announced since the last call, in the order the host sent them.
    std::vector<PlayerSpawn> TakeSpawns();

    const std::vector<NetworkBehaviour*>& SceneObjects() const { return sceneObjects; }

private:
    struct Entry {
        NetworkBehaviour* behaviour = nullptr;
        bool initialised = false;
    };
    std::string ApplyState(const NetMessage& message);
    std::string ApplySpawn(const NetMessage& message);

    std::vector<NetworkBehaviour*> sceneObjects;
    std::unordered_map<std::uint32_t, Entry> objects;
    std::size_t initialisedCount = 0;
    std::vector<PlayerSpawn> spawns;
    bool localPlayerNamed = false;
};

}  // namespace engine
