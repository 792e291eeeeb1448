/*
 * Creates the herd manager's object, installs the animal templates from the loaded table and
 * connects the decorator's herd requests to the manager. When decoration asks for a herd, the hook
 * finds the request's chunk in the registry and hands that chunk to the manager's Generate. The
 * report component goes on the same object.
 */
#include "scenes/CreatureWiring.h"

#include <vector>

#include "creatures/AnimalRig.h"
#include "creatures/AnimalTable.h"
#include "creatures/HerdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "generation/BiomeManager.h"
#include "generation/decoration/Decorator.h"
#include "scenes/CreatureReport.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

// The decorator keeps a hook holding a bare pointer to the manager, so no herd may be requested
// once the Herds object is gone.
void BuildCreatures(Generators::Decorator& decorator, bool drawn) {
    engine::GameObject& object = engine::GameObject::Create("Herds");
    auto& herds = object.AddComponent<HerdManager>();
    const AnimalTable table = AnimalTable::Load(AnimalTable::DefaultPath());
    AnimalRig::Install(table, herds, engine::LayerMask::NameToLayer("Animals"), drawn);
    // Every kind a biome names must have a template, or its herds are dropped.
    if (const BiomeManager* biomes = BiomeManager::Instance) {
        std::vector<std::int32_t> kinds;
        for (const Biomes::Biome* biome : biomes->biomes) {
            if (biome == nullptr) continue;
            kinds.insert(kinds.end(), biome->herdTypes.begin(), biome->herdTypes.end());
        }
        table.CheckKinds(kinds, "biomes.json");
    }
    // On the terrain worker: the chunk being decorated is registered at that address.
    decorator.herdRequested = [manager = &herds](const Generators::HerdRequest& request) {
        // Looked up on each request, not captured, so a request made while there is no registry
        // just drops its herd.
        const ChunkRegistry* registry = ChunkRegistry::Instance;
        if (registry == nullptr) return;
        bool notFound = false;
        Chunk* chunk = registry->GetChunk(request.regionIndex, request.chunkIndex, notFound);
        if (chunk == nullptr || notFound) return;
        manager->Generate(request.x, request.y, request.z, *chunk, static_cast<AnimalType>(request.kind),
                          request.size);
    };
    object.AddComponent<CreatureReport>();
}

}  // namespace Kestrovan
