#include "session/NetworkingData.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "saving/GameData.h"

namespace Kestrovan {

void NetworkingData::NetworkworldSeed(std::int32_t value) {
    // The field's change hook is this setter: on the host's local client the hook runs, and its
    // own assignment, under the guard, only stores.
    if (isServer && isClient && !syncVarHookGuard) {
        syncVarHookGuard = true;
        NetworkworldSeed(value);
        syncVarHookGuard = false;
    }
    worldSeed.Set(*this, value);
}

void NetworkingData::OnStartClient() {
    engine::NetworkBehaviour::OnStartClient();
    engine::Debug::LogError("Client Started");
    if (isServer) return;
    if (seedArriving) seedArriving(worldSeed.get());
    if (GameData* gameData = GameData::Instance) {
        gameData->SetWorldSeed(worldSeed.get());
    } else {
        engine::Debug::LogError(
            fmt::format("The host's seed {} arrived without game data to take it", worldSeed.get()));
    }
}

bool NetworkingData::OnSerialize(engine::PackedWriter& writer, bool initialState) {
    if (initialState) {
        writer.WritePackedInt32(worldSeed.get());
        return true;
    }
    const std::uint32_t mask = DirtyBits();
    writer.WritePackedUInt32(mask);
    if ((mask & WorldSeedBit) == 0) return false;
    writer.WritePackedInt32(worldSeed.get());
    return true;
}

bool NetworkingData::OnDeserialize(engine::PackedReader& reader, bool initialState) {
    std::int32_t seed = 0;
    if (initialState) {
        if (!reader.ReadPackedInt32(seed) || !reader.AtEnd()) return false;
        worldSeed.Store(seed);
        return true;
    }
    std::uint32_t mask = 0;
    if (!reader.ReadPackedUInt32(mask)) return false;
    if ((mask & WorldSeedBit) == 0) return reader.AtEnd();
    if (!reader.ReadPackedInt32(seed) || !reader.AtEnd()) return false;
    // A later seed is only stored: the world is not rebuilt in the middle of a session.
    NetworkworldSeed(seed);
    return true;
}

}  // namespace Kestrovan
