#include "scenes/CreatureReport.h"

#include <string>

#include "blocklights/ObjectSpawningManager.h"
#include "creatures/HerdManager.h"
#include "scenes/RunReport.h"

namespace Kestrovan {

void CreatureReport::OnApplicationQuit() {
    Write();
}

void CreatureReport::Write() {
    if (HerdManager::Instance != nullptr) RunReport::Set("creatures", Creatures());
    if (ObjectSpawningManager::Instance != nullptr) RunReport::Set("blockLights", BlockLights());
}

nlohmann::json CreatureReport::Creatures() {
    const HerdManager* herds = HerdManager::Instance;
    if (herds == nullptr) return nlohmann::json::object();
    CreatureCounts total;
    std::int64_t alive = 0, offGround = 0, created = 0;
    nlohmann::json kinds = nlohmann::json::object();
    for (std::int32_t k = 1; k < static_cast<std::int32_t>(AnimalType::Wait); ++k) {
        const auto kind = static_cast<AnimalType>(k);
        const CreatureCounts& c = herds->Counts(kind);
        const std::int32_t kindAlive = herds->Alive(kind);
        const std::int32_t kindOffGround = herds->OffGround(kind);
        const std::int32_t kindCreated = herds->Created(kind);
        total.herdsBuilt += c.herdsBuilt;
        total.herdsDropped += c.herdsDropped;
        total.herdsCleared += c.herdsCleared;
        total.spawned += c.spawned;
        total.despawned += c.despawned;
        total.killed += c.killed;
        total.bred += c.bred;
        alive += kindAlive;
        offGround += kindOffGround;
        created += kindCreated;
        if (kindCreated == 0 && c.herdsBuilt == 0 && c.herdsDropped == 0) continue;
        kinds[std::string(AnimalTypeNames.ToString(kind))] = {
            {"herdsBuilt", c.herdsBuilt},
            {"herdsDropped", c.herdsDropped},
            {"herdsCleared", c.herdsCleared},
            {"alive", kindAlive},
            {"offGround", kindOffGround},
            {"spawned", c.spawned},
            {"despawned", c.despawned},
            {"killed", c.killed},
            {"bred", c.bred},
            {"created", kindCreated},
        };
    }
    // Requests for kinds outside the creature range count under None.
    total.herdsDropped += herds->Counts(AnimalType::None).herdsDropped;
    nlohmann::json layout = nlohmann::json::object();
    for (const auto& [key, hash] : herds->herdLayout) layout[key] = std::to_string(hash);
    return {
        {"herdsBuilt", total.herdsBuilt},
        {"herdsDropped", total.herdsDropped},
        {"herdsCleared", total.herdsCleared},
        {"alive", alive},
        {"offGround", offGround},
        {"spawned", total.spawned},
        {"despawned", total.despawned},
        {"killed", total.killed},
        {"bred", total.bred},
        {"staleRequests", herds->staleRequests},
        {"kinds", kinds},
        {"pools", {{"created", created}, {"inUse", alive}, {"peakInUse", herds->peakInUse}}},
        {"herdLayout", layout},
        {"layoutMismatches", herds->layoutMismatches},
    };
}

nlohmann::json CreatureReport::BlockLights() {
    const ObjectSpawningManager* spawning = ObjectSpawningManager::Instance;
    if (spawning == nullptr) return nlohmann::json::object();
    const ObjectSpawningManager::Figures figures = spawning->Count();
    return {{"lights", figures.lights},
            {"blocks", figures.lightBlocks},
            {"objects", figures.objects},
            {"stale", figures.stale},
            {"pooled", figures.pooled}};
}

}  // namespace Kestrovan
