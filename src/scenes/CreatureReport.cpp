/*
 * Collects figures on herds, animals and block lights when the application quits and files them as
 * two sections of the run report. Write asks for a section only if its manager exists, so a scene
 * without creatures or block lights leaves that section unset. Everything is read from the
 * managers; the report changes none of their state.
 */
#include "scenes/CreatureReport.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "blocklights/ObjectSpawningManager.h"
#include "creatures/Animal.h"
#include "creatures/Herd.h"
#include "creatures/HerdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/Player.h"
#include "scenes/RunReport.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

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
    std::int64_t alive = 0, offGround = 0, created = 0, peaks = 0;
    nlohmann::json kinds = nlohmann::json::object();
    // Covers the values from 1 up to, but not including, Wait, so the creature kinds must stay
    // together in that range of the enum; one placed after Wait would be missing from the totals.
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
        total.hurt += c.hurt;
        alive += kindAlive;
        offGround += kindOffGround;
        created += kindCreated;
        // Adds up peaks that the kinds may have reached at different times. If one kind peaked at
        // 4 and another later at 3, this gives 7, though 7 were perhaps never out together; the
        // manager's own peakInUse is reported beside it as "peakInUseAtOnce".
        peaks += c.peakInUse;
        // Comes after the sums, so leaving an unused kind out of the list takes nothing from the
        // totals.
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
            {"hurt", c.hurt},
            {"peakInUse", c.peakInUse},
        };
    }
    // Requests for kinds outside the creature range count under None.
    total.herdsDropped += herds->Counts(AnimalType::None).herdsDropped;
    // The herds nearest the player, nearest first, with where their members stand.
    nlohmann::json nearest = nlohmann::json::array();
    // Without a player there is no point to measure from, and the list stays empty.
    if (const Player* player = Player::Instance) {
        const glm::vec3 at = player->transform().position();
        std::vector<std::pair<float, const Herd*>> found;
        for (const Herd& herd : herds->herdsPool) {
            // Skipping herds without members also keeps the division by the member count below
            // from dividing by zero.
            if (herd.chunk != nullptr && !herd.members.empty())
                found.emplace_back(glm::distance(herd.Position(), at), &herd);
        }
        // Compares distances only; herds equally far away may come out in either order.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // At most five herds are listed, fewer when fewer were found.
        for (std::size_t i = 0; i < found.size() && i < 5; ++i) {
            const Herd& herd = *found[i].second;
            // The mean of the members' positions: two animals at x 2 and x 6 give 4. The distance
            // was measured to the herd's own position, so it need not match this centre.
            glm::vec3 centre(0.0f);
            for (const Animal* member : herd.members) centre += member->transform().position();
            centre /= static_cast<float>(herd.members.size());
            nearest.push_back({{"kind", std::string(AnimalTypeNames.ToString(herd.animalType))},
                               {"members", herd.members.size()},
                               {"distance", found[i].first},
                               {"centre", {centre.x, centre.y, centre.z}}});
        }
    }
    nlohmann::json layout = nlohmann::json::object();
    // Hashes are written as text, so a reader that keeps JSON numbers as doubles cannot round
    // them.
    for (const auto& [key, hash] : herds->herdLayout) layout[key] = std::to_string(hash);
    // The total of herdsDropped can be higher than the sum over "kinds", because the drops under
    // None are in it: 3 and 2 for two kinds and 1 for None give 6.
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
        {"hurt", total.hurt},
        {"staleRequests", herds->staleRequests},
        {"kinds", kinds},
        // Each kind's pool makes no more creatures than it ever had out at once.
        {"pools",
         {{"created", created},
          {"inUse", alive},
          {"peakInUse", peaks},
          {"peakInUseAtOnce", herds->peakInUse}}},
        {"herdLayout", layout},
        {"nearestHerds", nearest},
        {"layoutMismatches", herds->layoutMismatches},
    };
}

nlohmann::json CreatureReport::BlockLights() {
    const ObjectSpawningManager* spawning = ObjectSpawningManager::Instance;
    if (spawning == nullptr) return nlohmann::json::object();
    // Counted once, so that all five fields describe the same moment.
    const ObjectSpawningManager::Figures figures = spawning->Count();
    return {{"lights", figures.lights},
            {"blocks", figures.lightBlocks},
            {"objects", figures.objects},
            {"stale", figures.stale},
            {"pooled", figures.pooled}};
}

}  // namespace Kestrovan
