#pragma once
// The creature factory of the game: one pool per AnimalType (animals and enemies alike), the
// pools of herd objects, breeding effects and daylight-burning effects, the shared creature
// settings, and the herds requested for chunks. Requests come from worker threads (generation,
// chunk loading) into lock-guarded lists and are built on the main thread each frame, each from
// a seed of its chunk's address so that a chunk's herds come out the same every time.
// SpawnEnemy is the only way an enemy is made.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/ObjectPool.h"
#include "creatures/AnimalSettings.h"
#include "creatures/AnimalType.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "saving/ChunkHerds.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Animal;
class Chunk;
class Herd;

// What happened to the creatures of one kind, for the report.
struct CreatureCounts {
    std::int64_t herdsBuilt = 0;
    std::int64_t herdsDropped = 0;
    std::int64_t herdsCleared = 0;
    std::int64_t spawned = 0;
    std::int64_t despawned = 0;
    std::int64_t killed = 0;
    std::int64_t bred = 0;
    std::int64_t hurt = 0;
    // Out of the pool now, and the most at once.
    std::int64_t inUse = 0;
    std::int64_t peakInUse = 0;
};

class HerdManager : public engine::Component, public ChunkHerds {
public:
    inline static HerdManager* Instance = nullptr;
    // A herd never holds more members than this, whatever a record or a request asks.
    static constexpr std::int32_t MaxHerdSize = 64;
    static constexpr std::int32_t PoolCapacity = 16;

    HerdManager();
    ~HerdManager() override;

    // --- Any thread. ---

    // Queues a herd of count creatures of the kind at the block (x, y, z) inside the chunk; it is
    // built in the next frame.
    void Generate(std::int32_t x, std::int32_t y, std::int32_t z, Chunk& chunk, AnimalType kind,
                  std::int32_t count);

    // ChunkHerds: the chunk's side of its herds.
    std::vector<ChunkRecords::HerdEntry> CollectHerds(const Chunk& chunk) const override;
    void GenerateHerd(Chunk& chunk, const ChunkRecords::HerdEntry& herd) override;
    void EnableAnimals(Chunk& chunk) override;
    void ClearHerds(Chunk& chunk) override;

    // --- Main thread. ---

    // A creature of the kind from its pool, initialised as a spawned enemy and active; the caller
    // places it. None, with a log line, for a kind without a template.
    Animal* SpawnEnemy(AnimalType kind);
    // A newborn of the kind from its pool: an infant, initialised where it stands, still hidden.
    Animal* SpawnInfant(AnimalType kind);
    // The kind's template as the pools copy it (none when the kind has none).
    void SetTemplate(AnimalType kind, Animal* animal);
    Animal* Template(AnimalType kind) const;
    bool HasTemplate(AnimalType kind) const { return Template(kind) != nullptr; }
    ObjectPool<Animal>* Pool(AnimalType kind);
    // The blast's smoke at p, gone once its particles are.
    void ShowExplosion(const glm::vec3& p);
    // Returns the animal to its kind's pool once; a second return of a free one does nothing.
    void Return(Animal& animal);
    // Looks for a partner in the herds of the herd's chunk, then of its neighbours Left, Right,
    // Front, Back; true when one was paired.
    bool FindMatingPartner(Animal& animal, Herd& herd);
    // Builds the pending herds (the per-frame pass).
    void BuildPendingHerds();
    void Update() override;

    // Seed of a chunk's herd draws: (seed × x + seed × z) × HerdSeed in wrapping 32-bit integers.
    static std::int32_t HerdSeedFor(std::int32_t worldSeed, std::int32_t indexX, std::int32_t indexZ,
                                    std::int32_t herdSeed);
    // The generator of the herd being built (its draws follow from the chunk's seed); the
    // shared one outside a build.
    static float Range(float min, float max);
    static float Value01();

    // Counts for the report; alive and offGround are read from the pools.
    const CreatureCounts& Counts(AnimalType kind) const { return counts[static_cast<std::size_t>(kind)]; }
    CreatureCounts& MutableCounts(AnimalType kind) { return counts[static_cast<std::size_t>(kind)]; }
    std::int32_t Alive(AnimalType kind) const;
    // Active creatures that wait for ground under them.
    std::int32_t OffGround(AnimalType kind) const;
    std::int32_t Created(AnimalType kind) const;
    std::int64_t staleRequests = 0;
    // Creatures out of their pools now, and the most there were at once.
    std::int64_t inUse = 0;
    std::int64_t peakInUse = 0;
    // Each built herd's layout (kind, size, place, members' starting places), keyed
    // "region/chunk/n" for the n-th herd of that chunk: the first build of each key is kept, and
    // a later build that differs is counted. Equal seeds and tables give equal layouts.
    std::map<std::string, std::uint64_t> herdLayout;
    std::int64_t layoutMismatches = 0;

    // --- Settings (assets/creatures.json). ---
    std::int32_t HerdSeed = 1447577;
    float burningTickTime = 1.0f;
    float burningDamagePerTick = 1.0f;
    engine::GameObject* matingParticleEffect = nullptr;
    engine::GameObject* dayTimeBurningEffect = nullptr;
    // The smoke of an exploder's blast, left where it went off.
    engine::GameObject* explosionEffect = nullptr;
    ObjectPool<PoolableObject> breedingEffectsPool;
    ObjectPool<PoolableObject> dayTimeBurningEffectsPool;
    ObjectPool<Herd> herdsPool;

    // Hook: a creature back in its pool, killed or not (the spawners count their enemies by it).
    std::function<void(Animal&, bool killed)> animalReturned;
    // The world seed of herd draws; the game data's when unset.
    std::function<std::int32_t()> worldSeed;

    // Lock of the request lists, and of every chunk's herd list and member counts.
    std::mutex pendingHerdLock;
    mutable std::mutex herdListLock;

private:
    struct Request {
        glm::vec3 position{0.0f};
        AnimalType kind = AnimalType::None;
        std::int32_t count = 0;
        Chunk* chunk = nullptr;
        BlockPosition regionIndex;
        BlockPosition chunkIndex;
    };
    void CreateHerd(Chunk& chunk, AnimalType kind, std::int32_t count, const glm::vec3& position);
    Herd* CreateHerdObject();
    Animal* CreateAnimal(AnimalType kind);
    void OnAnimalReleased(Animal& animal);
    bool FindMatingPartnerInChunk(Animal& animal, Chunk& chunk);
    void RecordLayout(const Chunk& chunk, const Herd& herd, std::size_t ordinal);
    void Took(AnimalType kind);
    engine::Transform* Home();

    std::array<Animal*, AnimalTypeCount> animalTemplates{};
    std::array<ObjectPool<Animal>, AnimalTypeCount> animalsPool;
    std::array<CreatureCounts, AnimalTypeCount> counts{};
    std::vector<Request> pendingHerds;  // guarded by pendingHerdLock
    std::vector<Request> building;
};

}  // namespace Kestrovan
