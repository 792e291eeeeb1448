/*
 * Keeps the client's table of networked objects and applies the host's packets to it. Apply
 * decodes a packet and passes it on by kind: a state goes to the object's behaviour, a spawn waits
 * in a queue until TakeSpawns. The caller then creates the player and registers it with AddPlayer.
 */
#include "engine/net/NetClientState.h"

#include <fmt/format.h>

#include "engine/net/NetworkBehaviour.h"
#include "engine/net/PackedReader.h"

namespace engine {

std::uint32_t NetClientState::AddSceneObject(NetworkBehaviour& behaviour) {
    sceneObjects.push_back(&behaviour);
    // The size after the push is the number, so ids start at 1 and 0 never names a scene object.
    const auto netId = static_cast<std::uint32_t>(sceneObjects.size());
    behaviour.netId = netId;
    objects[netId] = Entry{.behaviour = &behaviour, .initialised = false};
    return netId;
}

// Players do not count towards initialisedCount, which is compared with the number of scene
// objects alone.
void NetClientState::AddPlayer(std::uint32_t netId, NetworkBehaviour& behaviour) {
    behaviour.netId = netId;
    // A player's first state is its spawn.
    objects[netId] = Entry{.behaviour = &behaviour, .initialised = true};
}

void NetClientState::RemovePlayer(std::uint32_t netId) {
    objects.erase(netId);
}

std::string NetClientState::Apply(std::span<const std::uint8_t> bytes) {
    const NetDecodeResult decoded = DecodeNetMessage(bytes);
    if (!decoded.message) return decoded.error;
    return decoded.message->kind == NetMessageKind::ObjectState ? ApplyState(*decoded.message)
                                                                : ApplySpawn(*decoded.message);
}

std::string NetClientState::ApplyState(const NetMessage& message) {
    auto it = objects.find(message.netId);
    if (it == objects.end() || it->second.behaviour == nullptr)
        return fmt::format("unknown netId {}", message.netId);
    Entry& entry = it->second;
    if (message.flag && entry.initialised)
        return fmt::format("second initial state for netId {}", message.netId);
    if (!message.flag && !entry.initialised)
        return fmt::format("update before the initial state of netId {}", message.netId);
    PackedReader reader(message.payload);
    if (!entry.behaviour->OnDeserialize(reader, message.flag))
        return fmt::format("bad state for netId {}", message.netId);
    if (!reader.AtEnd())
        return fmt::format("{} trailing bytes after the state of netId {}", reader.Remaining(),
                           message.netId);
    if (message.flag) {
        // Set only after the whole state was read, so a refused initial state can be sent again.
        // The check above lets each object count once.
        entry.initialised = true;
        ++initialisedCount;
    }
    return {};
}

std::string NetClientState::ApplySpawn(const NetMessage& message) {
    if (message.netId == 0 || objects.contains(message.netId))
        return fmt::format("netId {} spawned twice", message.netId);
    // An announced player is not in `objects` until AddPlayer, so the queue is searched as well.
    for (const PlayerSpawn& pending : spawns) {
        if (pending.netId == message.netId) return fmt::format("netId {} spawned twice", message.netId);
    }
    if (message.flag && localPlayerNamed) return "a second local player";
    localPlayerNamed = localPlayerNamed || message.flag;
    spawns.push_back({.netId = message.netId, .local = message.flag});
    return {};
}

// Without scene objects, only the local player is waited for.
bool NetClientState::Ready() const {
    return AllSceneStatesReceived() && localPlayerNamed;
}

std::vector<PlayerSpawn> NetClientState::TakeSpawns() {
    std::vector<PlayerSpawn> taken;
    // The swap leaves the queue empty, so no spawn is handed out twice.
    taken.swap(spawns);
    return taken;
}

}  // namespace engine
