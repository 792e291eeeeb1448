#pragma once
// The session's messages, host to client (clients send nothing). Wire form, packed integers as
// PackedWriter writes them:
//   ObjectState: kind 1, netId, initial flag byte (0 or 1), the behaviour's state to the end
//   SpawnPlayer: kind 2, netId, local flag byte (1: the receiver's own player)
// Decode checks only the form; whether a netId or a state fits the session is the receiver's.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class NetMessageKind : std::uint8_t { ObjectState = 1, SpawnPlayer = 2 };

// ENet is told the same limit, so a larger packet never reaches the game.
inline constexpr std::size_t MaxPacketSize = 4096;

struct NetMessage {
    NetMessageKind kind = NetMessageKind::ObjectState;
    std::uint32_t netId = 0;
    // ObjectState: the initial state; SpawnPlayer: the receiver's own player.
    bool flag = false;
    // ObjectState only: a view into the decoded bytes.
    std::span<const std::uint8_t> payload;
};

struct NetDecodeResult {
    std::optional<NetMessage> message;
    // Why the bytes were refused, when they were.
    std::string error;
};

NetDecodeResult DecodeNetMessage(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeObjectState(std::uint32_t netId, bool initial,
                                            std::span<const std::uint8_t> state);
std::vector<std::uint8_t> EncodeSpawnPlayer(std::uint32_t netId, bool local);

}  // namespace engine
