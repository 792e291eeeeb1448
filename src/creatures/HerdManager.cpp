/*
 * Turns queued herd requests into pooled herds and animals, hands out single creatures, and takes
 * them all back. Generate just queues under pendingHerdLock; Update later builds the batch, giving
 * each herd a generator seeded from world and chunk so that a chunk gets the same layout again.
 * Members stay hidden until EnableAnimals, and ClearHerds sends them back through Herd::Clear and
 * Return. A creature taken from a pool is counted by Took and given back by Return, which keeps
 * the usage numbers balanced. The lists that CollectHerds reads for saving are changed under
 * herdListLock.
 */
#include "creatures/HerdManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "creatures/Animal.h"
#include "creatures/Herd.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "saving/GameData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// The herd being built draws from its chunk's own generator; everything else from the shared one.
engine::Random* buildRandom = nullptr;

// Does no range check, so a kind must have passed InRange or IsCreatureKind before it is used as
// an index.
std::size_t Slot(AnimalType kind) {
    return static_cast<std::size_t>(kind);
}

bool InRange(AnimalType kind) {
    const auto k = static_cast<std::int32_t>(kind);
    return k >= 0 && k < AnimalTypeCount;
}

}  // namespace

HerdManager::HerdManager() {
    breedingEffectsPool.Initialise(PoolCapacity);
    herdsPool.Initialise(PoolCapacity);
    dayTimeBurningEffectsPool.Initialise(PoolCapacity, PoolableObject::DeactivateWhenFree,
                                         PoolableObject::ActivateWhenReused);
    // The callback gives creatures the same clean-up whichever path releases them to a pool.
    for (ObjectPool<Animal>& pool : animalsPool)
        pool.Initialise(PoolCapacity, [this](Animal& animal) { OnAnimalReleased(animal); });
    pendingHerds.reserve(5);
    Instance = this;
    // Stored last and with release order, so a thread that loads the pointer with acquire also
    // sees the pools set up.
    ChunkHerds::Current.store(this, std::memory_order_release);
}

HerdManager::~HerdManager() {
    // The exchange needs a modifiable expected value, which it overwrites on failure. A newer
    // manager in Current is left in place.
    ChunkHerds* self = this;
    ChunkHerds::Current.compare_exchange_strong(self, nullptr);
    if (Instance == this) Instance = nullptr;
}

engine::Transform* HerdManager::Home() {
    // Null when the manager is not a component of a game object; new herds and animals then get no
    // parent.
    return GetComponent<HerdManager>() == this ? &transform() : nullptr;
}

void HerdManager::SetTemplate(AnimalType kind, Animal* animal) {
    if (!InRange(kind)) return;
    animalTemplates[Slot(kind)] = animal;
}

Animal* HerdManager::Template(AnimalType kind) const {
    return InRange(kind) ? animalTemplates[Slot(kind)] : nullptr;
}

ObjectPool<Animal>* HerdManager::Pool(AnimalType kind) {
    return InRange(kind) ? &animalsPool[Slot(kind)] : nullptr;
}

std::int32_t HerdManager::HerdSeedFor(std::int32_t worldSeed, std::int32_t indexX, std::int32_t indexZ,
                                      std::int32_t herdSeed) {
    // Wraps as the seed always has; in unsigned arithmetic, where wrapping is defined.
    const auto s = static_cast<std::uint32_t>(worldSeed);
    // World seed 10, indexes 2 and 3 and herd seed 7 give (20 + 30) * 7 = 350.
    const std::uint32_t sum = s * static_cast<std::uint32_t>(indexX) + s * static_cast<std::uint32_t>(indexZ);
    return static_cast<std::int32_t>(sum * static_cast<std::uint32_t>(herdSeed));
}

float HerdManager::Range(float min, float max) {
    // During a herd's build the draws come from its seeded generator, so other users of the shared
    // generator cannot shift the layout.
    if (buildRandom != nullptr) return buildRandom->Range(min, max);
    return engine::Random::Global().Range(min, max);
}

float HerdManager::Value01() {
    return Range(0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Requests.

void HerdManager::Generate(std::int32_t x, std::int32_t y, std::int32_t z, Chunk& chunk, AnimalType kind,
                           std::int32_t count) {
    Request request;
    request.position = glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    request.kind = kind;
    request.count = count;
    request.chunk = &chunk;
    // The indexes are copied along with the pointer, because the chunk object may stand for
    // another place by the time the request is built.
    request.regionIndex = chunk.regionIndex;
    request.chunkIndex = chunk.chunkIndex;
    std::lock_guard lock(pendingHerdLock);
    pendingHerds.push_back(request);
}

void HerdManager::GenerateHerd(Chunk& chunk, const ChunkRecords::HerdEntry& herd) {
    Generate(herd.x, herd.y, herd.z, chunk, static_cast<AnimalType>(herd.animalKind), herd.memberCount);
}

std::vector<ChunkRecords::HerdEntry> HerdManager::CollectHerds(const Chunk& chunk) const {
    std::vector<ChunkRecords::HerdEntry> entries;
    std::lock_guard lock(herdListLock);
    for (const Herd* herd : chunk.herds) {
        // Herds without members are left out, so a herd that has died off does not come back from
        // the record.
        if (herd == nullptr || herd->members.empty()) continue;
        entries.push_back({static_cast<std::int32_t>(herd->animalType),
                           static_cast<std::int32_t>(herd->members.size()), herd->localPosition.x(),
                           herd->localPosition.y(), herd->localPosition.z()});
    }
    return entries;
}

void HerdManager::Update() {
    BuildPendingHerds();
}

void HerdManager::BuildPendingHerds() {
    // Held until the whole batch is built, so a Generate on another thread waits that long.
    std::lock_guard lock(pendingHerdLock);
    if (pendingHerds.empty()) return;
    // building was emptied at the end of the last batch, so the swap leaves an empty queue and
    // both vectors keep their storage.
    building.swap(pendingHerds);
    // The worldSeed callback wins when set, then the loaded game's seed, then 0.
    const std::int32_t seed = worldSeed                       ? worldSeed()
                              : GameData::Instance != nullptr ? GameData::Instance->worldSeed.load()
                                                              : 0;
    for (const Request& request : building) {
        Chunk* chunk = request.chunk;
        // Requests with a kind out of range are counted under None, which keeps the index inside
        // the array.
        CreatureCounts& count = counts[Slot(InRange(request.kind) ? request.kind : AnimalType::None)];
        // A chunk object that went or was placed elsewhere since the request is not its chunk.
        if (chunk == nullptr || chunk->needsRemoved.load() || chunk->beenRemoved.load() ||
            !(chunk->chunkIndex == request.chunkIndex) || !(chunk->regionIndex == request.regionIndex)) {
            ++staleRequests;
            ++count.herdsDropped;
            continue;
        }
        if (!IsCreatureKind(static_cast<std::int32_t>(request.kind)) || Template(request.kind) == nullptr) {
            engine::Debug::LogWarning(
                fmt::format("Dropped a herd of kind {} in chunk {}: no creature template",
                            static_cast<std::int32_t>(request.kind), chunk->ToString()));
            ++count.herdsDropped;
            continue;
        }
        // A negative count becomes 0 and passes without a warning, and a herd of 0 is still built,
        // just with no members.
        const std::int32_t members = std::clamp(request.count, 0, MaxHerdSize);
        if (members != request.count && request.count > 0) {
            engine::Debug::LogWarning(fmt::format("A herd of {} in chunk {} was cut to {} members",
                                                  request.count, chunk->ToString(), members));
        }
        // A stored position outside the chunk is brought to its edge.
        glm::vec3 position = request.position;
        position.x = std::clamp(position.x, 0.0f, static_cast<float>(ChunkRegistry::chunkWidth - 1));
        position.z = std::clamp(position.z, 0.0f, static_cast<float>(ChunkRegistry::chunkWidth - 1));
        position.y = std::clamp(position.y, 0.0f, static_cast<float>(ChunkRegistry::chunkHeight - 1));
        // Seeded afresh for each request, so a herd does not depend on which chunks were built
        // before it.
        engine::Random random(HerdSeedFor(seed, chunk->indexX, chunk->indexZ, HerdSeed));
        buildRandom = &random;
        CreateHerd(*chunk, request.kind, members, position);
        // The generator is a local of this loop pass, so the pointer must be cleared before it
        // goes out of scope.
        buildRandom = nullptr;
        ++count.herdsBuilt;
    }
    building.clear();
}

// ---------------------------------------------------------------------------------------------
// Herds.

Herd* HerdManager::CreateHerdObject() {
    engine::GameObject& object = engine::GameObject::Create("Herd", Home());
    return &object.AddComponent<Herd>();
}

Animal* HerdManager::CreateAnimal(AnimalType kind) {
    Animal* original = Template(kind);
    if (original == nullptr) return nullptr;
    Animal* animal = engine::Instantiate(*original, Home(), false);
    // New clones start hidden; whoever takes one decides when it is shown.
    if (animal != nullptr) animal->gameObject().SetActive(false);
    return animal;
}

void HerdManager::CreateHerd(Chunk& chunk, AnimalType kind, std::int32_t count, const glm::vec3& position) {
    // The lambda is how the pool makes a new herd when it has none to reuse.
    Herd* herd = herdsPool.Get([this] { return CreateHerdObject(); });
    if (herd == nullptr) return;
    engine::Transform* parent = &chunk.transform();
    herd->transform().SetParent(parent, true);
    herd->transform().SetLocalPosition(position);
    herd->gameObject().SetActive(true);
    herd->animalType = kind;
    // Arms Herd::EnableAnimals, which does nothing while this flag is false.
    herd->membersDisabled = true;
    herd->Initialise(count);
    herd->localPosition = BlockPosition(position);
    {
        // The lock covers the list entry, since CollectHerds may be walking chunk.herds on the
        // saving thread.
        std::lock_guard lock(herdListLock);
        chunk.herds.push_back(herd);
        herd->chunk = &chunk;
    }
    const std::size_t ordinal = chunk.herds.size() - 1;
    ObjectPool<Animal>& pool = animalsPool[Slot(kind)];
    for (std::int32_t i = 0; i < count; ++i) {
        Animal* animal = pool.Get([this, kind] { return CreateAnimal(kind); });
        // The herd simply stays smaller when no further animal can be had; those already added
        // remain.
        if (animal == nullptr) break;
        Took(kind);
        {
            std::lock_guard lock(herdListLock);
            herd->AddNewMember(*animal);
        }
        // Hidden before Initialise and again after the move to the chunk, so no member shows
        // before the chunk's animals are enabled.
        animal->gameObject().SetActive(false);
        animal->Initialise(false);
        animal->transform().SetParent(parent, true);
        animal->gameObject().SetActive(false);
    }
    RecordLayout(chunk, *herd, ordinal);
}

// Must run once for each creature taken from a pool, because Return subtracts one from the same
// two usage counts.
void HerdManager::Took(AnimalType kind) {
    ++inUse;
    peakInUse = std::max(peakInUse, inUse);
    CreatureCounts& c = counts[Slot(kind)];
    ++c.inUse;
    c.peakInUse = std::max(c.peakInUse, c.inUse);
}

// Checks that a chunk rebuilt later gets the same herds. It hashes kind, size, block position and
// the members' places in order, and compares the result with the one first stored for that region,
// chunk and herd ordinal.
void HerdManager::RecordLayout(const Chunk& chunk, const Herd& herd, std::size_t ordinal) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::int64_t value) {
        h ^= static_cast<std::uint64_t>(value);
        h *= 1099511628211ull;
    };
    mix(static_cast<std::int64_t>(herd.animalType));
    mix(static_cast<std::int64_t>(herd.members.size()));
    mix(herd.localPosition.x());
    mix(herd.localPosition.y());
    mix(herd.localPosition.z());
    const glm::vec3 origin = chunk.Origin();
    for (const Animal* member : herd.members) {
        const glm::vec3 local = member->transform().position() - origin;
        // Places are taken relative to the chunk and rounded to hundredths, so 3.147 becomes 315
        // and smaller float differences mostly vanish. Height is left out.
        mix(std::lround(local.x * 100.0f));
        mix(std::lround(local.z * 100.0f));
    }
    const std::string key =
        fmt::format("{}/{}/{}", chunk.regionIndex.ToString(), chunk.chunkIndex.ToString(), ordinal);
    const auto [entry, added] = herdLayout.try_emplace(key, h);
    // The first hash stays as the reference, so each later build that differs from it adds one
    // mismatch.
    if (!added && entry->second != h) ++layoutMismatches;
}

void HerdManager::EnableAnimals(Chunk& chunk) {
    for (Herd* herd : chunk.herds) {
        if (herd != nullptr) herd->EnableAnimals();
    }
}

void HerdManager::ClearHerds(Chunk& chunk) {
    const std::vector<Herd*> herds = chunk.herds;
    for (Herd* herd : herds) {
        if (herd == nullptr) continue;
        ++counts[Slot(InRange(herd->animalType) ? herd->animalType : AnimalType::None)].herdsCleared;
        herd->Clear();
    }
    // Taken after the loop, because Herd::Clear locks the same mutex itself and holding it here
    // would lock it twice on one thread.
    std::lock_guard lock(herdListLock);
    chunk.herds.clear();
}

// ---------------------------------------------------------------------------------------------
// Creatures.

Animal* HerdManager::SpawnEnemy(AnimalType kind) {
    if (!IsCreatureKind(static_cast<std::int32_t>(kind)) || Template(kind) == nullptr) {
        engine::Debug::LogWarning(fmt::format("No creature template for kind {}: nothing spawned",
                                              static_cast<std::int32_t>(kind)));
        return nullptr;
    }
    Animal* animal = animalsPool[Slot(kind)].Get([this, kind] { return CreateAnimal(kind); });
    if (animal == nullptr) return nullptr;
    Took(kind);
    // Spawned enemies pass true where herd members and infants pass false, and they are shown at
    // once.
    animal->Initialise(true);
    animal->gameObject().SetActive(true);
    ++counts[Slot(kind)].spawned;
    return animal;
}

Animal* HerdManager::SpawnInfant(AnimalType kind) {
    if (!IsCreatureKind(static_cast<std::int32_t>(kind)) || Template(kind) == nullptr) return nullptr;
    Animal* animal = animalsPool[Slot(kind)].Get([this, kind] { return CreateAnimal(kind); });
    if (animal == nullptr) return nullptr;
    Took(kind);
    // Set before Initialise, so that the set-up already sees an infant.
    animal->isInfant = true;
    animal->Initialise(false);
    return animal;
}

void HerdManager::ShowExplosion(const glm::vec3& p) {
    if (explosionEffect == nullptr) return;
    engine::GameObject& smoke = engine::Instantiate(*explosionEffect);
    smoke.transform().SetPosition(p);
    // Used when the effect has no particle system. The extra half second lets the last particles
    // finish: a lifetime of 0.8 removes the object after 1.3 seconds.
    float lifetime = 1.0f;
    if (const auto* particles = smoke.GetComponent<engine::ParticleSystem>())
        lifetime = particles->startLifetime;
    engine::Destroy(smoke, lifetime + 0.5f);
}

// The way back for herd members and single creatures alike. It walks the kind's pool to confirm
// that the creature is listed as in use before touching the counts, so its cost grows with the
// pool.
void HerdManager::Return(Animal& animal) {
    ObjectPool<Animal>* pool = Pool(animal.animalType);
    if (pool == nullptr) return;
    // Once per life: a creature already back in its pool holds no slot to give back.
    if (!animal.initialised) return;
    bool listed = false;
    pool->ForEachObject([&](const Animal& object, bool isFree) {
        if (&object == &animal && !isFree) listed = true;
    });
    if (!listed) {
        // Not one the pool handed out: it never takes a slot of a live creature.
        OnAnimalReleased(animal);
        return;
    }
    // Counted down before Release, whose callback resets the animal.
    --inUse;
    --counts[Slot(animal.animalType)].inUse;
    pool->Release(animal);
}

void HerdManager::OnAnimalReleased(Animal& animal) {
    // Read before Reset, which may clear it; deaths and despawns could not be told apart
    // afterwards.
    const bool killed = animal.dead;
    if (!killed) ++counts[Slot(animal.animalType)].despawned;
    animal.Reset();
    animal.gameObject().SetActive(false);
    animal.transform().SetParent(Home(), false);
    // Called last, so the listener gets an animal that is already reset, hidden and detached, with
    // killed passed separately.
    if (animalReturned) animalReturned(animal, killed);
}

std::int32_t HerdManager::Alive(AnimalType kind) const {
    return InRange(kind) ? animalsPool[Slot(kind)].CountInUse() : 0;
}

std::int32_t HerdManager::Created(AnimalType kind) const {
    return InRange(kind) ? animalsPool[Slot(kind)].CreatedCount() : 0;
}

std::int32_t HerdManager::OffGround(AnimalType kind) const {
    if (!InRange(kind)) return 0;
    std::int32_t n = 0;
    animalsPool[Slot(kind)].ForEachObject([&](const Animal& animal, bool isFree) {
        // Hidden members of chunks not yet shown are skipped, since they are not standing in the
        // world.
        if (!isFree && animal.gameObject().activeInHierarchy() && animal.waitingForGround) ++n;
    });
    return n;
}

// ---------------------------------------------------------------------------------------------
// Mates.

bool HerdManager::FindMatingPartner(Animal& animal, Herd& herd) {
    if (herd.chunk == nullptr) return false;
    // Searches the herd's own chunk first, the asking herd included, then the four side
    // neighbours; diagonal chunks and those above or below are not asked.
    if (FindMatingPartnerInChunk(animal, *herd.chunk)) return true;
    for (const FaceDirection face :
         {FaceDirection::Left, FaceDirection::Right, FaceDirection::Front, FaceDirection::Back}) {
        bool notFound = false;
        Chunk* neighbour = herd.chunk->GetNeighbourChunk(face, notFound);
        if (neighbour == nullptr || notFound) continue;
        if (FindMatingPartnerInChunk(animal, *neighbour)) return true;
    }
    return false;
}

bool HerdManager::FindMatingPartnerInChunk(Animal& animal, Chunk& chunk) {
    const std::vector<Herd*> herds = chunk.herds;
    for (Herd* herd : herds) {
        // Passing false keeps the herd from calling back into the manager, which would otherwise
        // recurse.
        if (herd != nullptr && herd->FindMatingPartner(animal, false)) return true;
    }
    return false;
}

}  // namespace Kestrovan
