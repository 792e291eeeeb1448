#pragma once
// The session's one scene object: the host's world seed, synced to every client (dirty bit 1),
// which adopts it when its client starts so that both generate the same world.
// Wire form: initial state = the seed; update = the dirty mask, then the seed when bit 1 is set;
// each a packed unsigned 32-bit integer, the seed as its 32-bit pattern (-1 arrives as -1).
#include <cstdint>
#include <functional>

#include "engine/net/NetworkBehaviour.h"
#include "engine/net/SyncVar.h"

namespace Kestrovan {

class NetworkingData : public engine::NetworkBehaviour {
public:
    static constexpr std::uint32_t WorldSeedBit = 1;

    // A client is about to adopt the host's seed (before GameData::SetWorldSeed runs).
    std::function<void(std::int32_t seed)> seedArriving;

    std::int32_t NetworkworldSeed() const { return worldSeed.get(); }
    void NetworkworldSeed(std::int32_t value);

    void OnStartClient() override;
    bool OnSerialize(engine::PackedWriter& writer, bool initialState) override;
    bool OnDeserialize(engine::PackedReader& reader, bool initialState) override;

private:
    engine::SyncVar<std::int32_t> worldSeed{WorldSeedBit, 0};
};

}  // namespace Kestrovan
