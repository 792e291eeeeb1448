#pragma once
// World-wide facts every subsystem reads: the save slot and its two stores, the world seed and
// the three generators derived from it, the player's start, and the save-everything sequence
// and the world reset over the steps registered where the scene is built.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "saving/WorldSteps.h"

namespace engine {
class GameObject;
}

namespace Kestrovan {

class Chunk;
class Saving;

// A seeded generator with the draws the world code asks for by these names.
class GameRandom : public engine::Random {
public:
    using engine::Random::Random;
    // Uniform in [0, maxExclusive).
    std::int32_t Next(std::int32_t maxExclusive) { return NextInt(maxExclusive); }
    // Uniform in [min, maxExclusive).
    std::int32_t Next(std::int32_t min, std::int32_t maxExclusive) { return NextInt(min, maxExclusive); }
};

class GameData : public engine::Component {
public:
    static inline GameData* Instance = nullptr;

    // Terrain worker only; reseeded per chunk by ChangeThreadedSeed.
    static inline GameRandom threadedRandom{666};
    // Cave carving only; seeded per region by ChangeCaveSeed.
    static inline GameRandom cavesRandom{666};
    // Main thread only.
    static inline GameRandom mainThreadRandom{666};

    static constexpr std::int32_t DefaultWorldSeed = 666;
    static constexpr std::string_view CurrentSaveFileKey = "CurrentSaveFile";
    static constexpr std::string_view ChunkRangeKey = "KestrovanChunkRange";
    static constexpr std::string_view WorldSeedKey = "worldSeed";
    static constexpr std::string_view PlayerPositionKey = "playerPosition";
    static constexpr std::string_view PlayerDirectionKey = "playerDirection";
    static constexpr std::string_view PlayerRegionKey = "playerRegion";
    static constexpr std::string_view PlayerChunkKey = "playerChunk";
    // The range a stored chunk range is read through.
    static constexpr std::int32_t MinChunkRange = 2;
    static constexpr std::int32_t MaxChunkRange = 30;
    // The stored direction is the forward vector times this.
    static constexpr float StoredDirectionScale = 1000.0f;

    // Set where the scene is built.
    Saving* worldSaveData = nullptr;
    Saving* globalSaveData = nullptr;
    bool hideMouse = false;
    engine::GameObject* playerTemplate = nullptr;
    bool networkedGame = false;
    engine::GameObject* networkHUD = nullptr;
    // Seed for a slot that holds none yet (the command line's --seed); otherwise one is drawn.
    std::optional<std::int32_t> newWorldSeed;
    // Makes the object instantiated from playerTemplate the local player; false when it holds
    // no player. The player layer provides it (Player::ConnectToWorld).
    std::function<bool(engine::GameObject&)> adoptLocalPlayer;
    // The subsystems above the game data that save or rebuild with the world, each list in its
    // fixed order (scenes/WorldStepList.cpp). saveSteps run first in SaveAllData, then the two
    // stores save; stopSteps stop every thread that reads the world's generators; reseedSteps
    // rebuild the generators and the world after a seed change.
    WorldSteps saveSteps;
    WorldSteps stopSteps;
    WorldSteps reseedSteps;

    std::int32_t saveFileNumber = 0;
    // Written on the main thread while no worker runs, read by the workers.
    std::atomic<std::int32_t> worldSeed{DefaultWorldSeed};
    bool newSaveFile = false;
    // The slot's world has files but no seed could be found: nothing of it is generated or saved.
    bool slotRefused = false;
    // A session client until the host's seed arrives: no seed is drawn or stored and nothing of
    // the world is built; SetWorldSeed clears it.
    bool awaitingSeed = false;
    // A session client's world: its stores stay in memory, nothing of the slot is read or written.
    bool worldInMemory = false;
    glm::vec3 playerStartingPosition{0.0f};
    glm::vec3 playerStartingDirection{0.0f};
    BlockPosition playerStartingRegion;
    BlockPosition playerStartingChunk;
    bool playerSpawned = false;

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    ~GameData() override;

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // A client learned the host's seed: stop the workers, rebuild every generator, regenerate.
    void SetWorldSeed(std::int32_t seed);
    bool SeedReady() const { return !awaitingSeed; }
    // Stops every thread that reads the world's generators and waits for it (stopSteps). The one
    // place that knows what must not run while the seed changes.
    void StopWorldWorkers();

    // (x * seed + y + z * k) * seed in 32-bit wrap-around arithmetic.
    static std::int32_t ChunkSeed(std::int32_t seed, std::int32_t x, std::int32_t y, std::int32_t z,
                                  std::int32_t k);
    // The seed of a whole region's plan (caves, villages): the world seed mixed with the region's
    // x and z and the caller's constant k. Unlike ChunkSeed it follows the world seed in every
    // region; ChunkSeed gives 0 for x = 0 and y + z * k = 0 whatever the seed.
    static std::int32_t RegionSeed(std::int32_t seed, std::int32_t x, std::int32_t z, std::int32_t k);
    static void ChangeThreadedSeed(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t k);
    static void ChangeCaveSeed(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t k);

    // Sets playerStartingChunk from the store, or the middle of the region at ground level.
    void FinishLoadingData();
    // The chunk at the player's starting region and chunk, as the chunk manager finds it.
    Chunk* GetPlayersStartingChunk(bool& notFound) const;

    // Saves every subsystem of saveSteps in their order, then the slot store and the global
    // store; main thread.
    void SaveAllData(bool final);

    // The stored chunk range read through MinChunkRange..MaxChunkRange: none when absent; a
    // value outside is logged, clamped and stored back, so it is reported once.
    static std::optional<std::int32_t> ReadChunkRangePreference();
    // The stored save slot; absent gives 0, one outside 0..MaxSaveSlot (-1 is the global store)
    // is logged and gives 0.
    static constexpr std::int32_t MaxSaveSlot = 999;
    static std::int32_t ReadSaveSlotPreference();

private:
    void SpawnLocalPlayer();
    void LoadPlayerStart();
    void LoadWorldSeed();
    // Locks the slot for this process; false (the slot refused, nothing to be written) when
    // another game holds it.
    bool ClaimSlot();
};

}  // namespace Kestrovan
