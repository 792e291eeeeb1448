/*
 * Converts between packets and NetMessage. Both kinds share one header: packed kind, packed netId
 * and a flag byte, which means "initial" for a state and "local" for a spawn. Only an object state
 * carries bytes after it.
 */
#include "engine/net/NetMessage.h"

#include <array>

#include <fmt/format.h>

#include "engine/net/PackedReader.h"
#include "engine/net/PackedWriter.h"

namespace engine {
namespace {

// The largest possible header: one flag byte and two packed numbers at full length.
constexpr std::size_t HeaderBytes = 1 + 2 * PackedWriter::MaxPackedBytes;

bool ReadFlag(PackedReader& reader, bool& flag) {
    std::uint8_t byte = 0;
    // Only 0 and 1 are accepted, so each flag has a single encoding.
    if (!reader.ReadByte(byte) || byte > 1) return false;
    flag = byte == 1;
    return true;
}

std::vector<std::uint8_t> Header(NetMessageKind kind, std::uint32_t netId, bool flag, std::size_t extra) {
    // Starts at the largest size because the writer fills a fixed buffer, then shrinks to what was
    // written. Shrinking keeps the capacity, so `extra` bytes can be appended without a new
    // allocation.
    std::vector<std::uint8_t> bytes(HeaderBytes + extra);
    PackedWriter writer(bytes);
    writer.WritePackedUInt32(static_cast<std::uint32_t>(kind));
    writer.WritePackedUInt32(netId);
    writer.WriteByte(flag ? 1 : 0);
    bytes.resize(writer.size());
    return bytes;
}

}  // namespace

NetDecodeResult DecodeNetMessage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {.message = std::nullopt, .error = "empty packet"};
    if (bytes.size() > MaxPacketSize)
        return {.message = std::nullopt,
                .error = fmt::format("packet of {} bytes (at most {})", bytes.size(), MaxPacketSize)};
    PackedReader reader(bytes);
    std::uint32_t kind = 0;
    if (!reader.ReadPackedUInt32(kind)) return {.message = std::nullopt, .error = "bad message kind"};
    NetMessage message;
    // Compared as plain numbers, so an unknown kind never becomes an enum value.
    if (kind == static_cast<std::uint32_t>(NetMessageKind::ObjectState)) {
        message.kind = NetMessageKind::ObjectState;
    } else if (kind == static_cast<std::uint32_t>(NetMessageKind::SpawnPlayer)) {
        message.kind = NetMessageKind::SpawnPlayer;
    } else {
        return {.message = std::nullopt, .error = fmt::format("unknown message kind {}", kind)};
    }
    if (!reader.ReadPackedUInt32(message.netId)) return {.message = std::nullopt, .error = "bad netId"};
    if (!ReadFlag(reader, message.flag)) return {.message = std::nullopt, .error = "bad flag byte"};
    if (message.kind == NetMessageKind::ObjectState) {
        // An object state has no length field; it runs to the end of the packet.
        message.payload = reader.Rest();
    } else if (!reader.AtEnd()) {
        return {.message = std::nullopt, .error = fmt::format("{} trailing bytes", reader.Remaining())};
    }
    return {.message = message, .error = {}};
}

// The size is not checked here: a packet above MaxPacketSize is refused by DecodeNetMessage, so
// the state must leave room for the header.
std::vector<std::uint8_t> EncodeObjectState(std::uint32_t netId, bool initial,
                                            std::span<const std::uint8_t> state) {
    std::vector<std::uint8_t> bytes = Header(NetMessageKind::ObjectState, netId, initial, state.size());
    bytes.insert(bytes.end(), state.begin(), state.end());
    return bytes;
}

std::vector<std::uint8_t> EncodeSpawnPlayer(std::uint32_t netId, bool local) {
    return Header(NetMessageKind::SpawnPlayer, netId, local, 0);
}

}  // namespace engine
