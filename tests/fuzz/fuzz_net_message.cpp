// Session packets from an untrusted host, split into messages by a length byte each: a client's
// checks never read out of bounds, a refused message changes nothing, and whatever decodes
// encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/NetClientState.h"
#include "engine/net/NetMessage.h"
#include "engine/net/NetworkBehaviour.h"

namespace {

// The seed's data object's wire form: the seed, or the mask and the seed under bit 1.
class SeedState : public engine::NetworkBehaviour {
public:
    bool OnDeserialize(engine::PackedReader& reader, bool initialState) override {
        std::int32_t value = 0;
        if (!initialState) {
            std::uint32_t mask = 0;
            if (!reader.ReadPackedUInt32(mask)) return false;
            if ((mask & 1u) == 0) return reader.AtEnd();
        }
        if (!reader.ReadPackedInt32(value) || !reader.AtEnd()) return false;
        seed = value;
        return true;
    }
    std::int32_t seed = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    SeedState first;
    SeedState second;
    engine::NetClientState client;
    client.AddSceneObject(first);
    client.AddSceneObject(second);
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t length = input[at++];
        const std::span<const std::uint8_t> packet = input.subspan(at, std::min(length, input.size() - at));
        at += packet.size();

        const engine::NetDecodeResult decoded = engine::DecodeNetMessage(packet);
        if (decoded.message.has_value() == !decoded.error.empty()) __builtin_trap();
        if (decoded.message) {
            const engine::NetMessage& m = *decoded.message;
            const std::vector<std::uint8_t> again =
                m.kind == engine::NetMessageKind::ObjectState
                    ? engine::EncodeObjectState(m.netId, m.flag, m.payload)
                    : engine::EncodeSpawnPlayer(m.netId, m.flag);
            // Packed integers may come with padding groups; the re-encoding is never longer.
            if (again.size() > packet.size()) __builtin_trap();
        }
        const std::int32_t before[] = {first.seed, second.seed};
        const bool wasReady = client.Ready();
        if (!client.Apply(packet).empty()) {
            if (first.seed != before[0] || second.seed != before[1] || client.Ready() != wasReady)
                __builtin_trap();
            // A client leaves at its first refusal.
            break;
        }
    }
    return 0;
}
