/*
 * Fills three ordered lists of named callbacks on the game data: saving, stopping and reseeding.
 * Save steps receive a flag, called final here, which only the region and chunk manager steps look
 * at; the others do the same work either way. Position in a list is part of the contract, so a new
 * subsystem has to be placed with regard to what its neighbours read and write. The chunk manager
 * has a place in all three lists, with a different call in each.
 */
#include "scenes/WorldStepList.h"

#include "audio/AudioDatabase.h"
#include "generation/BiomeManager.h"
#include "generation/decoration/Decorator.h"
#include "generation/terrain/TerrainGenerator.h"
#include "items/ChestManager.h"
#include "items/ItemDatabase.h"
#include "items/crafting/AlchemyManager.h"
#include "items/crafting/FurnaceManager.h"
#include "lighting/LightingManager.h"
#include "player/ExperienceManager.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "saving/GameData.h"
#include "saving/RegionData.h"
#include "saving/Statistics.h"
#include "streaming/ChunkManager.h"
#include "water/WaterManager.h"

namespace Kestrovan {

// Assignment replaces whatever the lists held, so a second call does not register a step twice.
// The reseed steps capture gameData by reference: it must live as long as they can run, and lists
// copied to another object would still read the seed of this one.
void RegisterWorldSteps(GameData& gameData) {
    // The save-everything order.
    gameData.saveSteps = {
        // Before the regions: a chunk generating during their write keeps its writes waiting.
        StepOnInstance<Generators::Decorator>(
            "Decorator.SaveData", [](Generators::Decorator& decorator, bool) { decorator.SaveData(); }),
        StepOnInstance<RegionData>("RegionData.SaveAllChunks",
                                   [](RegionData& regions, bool final) { regions.SaveAllChunks(final); }),
        StepOnInstance<Player>("Player.SaveData", [](Player& player, bool) { player.SaveData(); }),
        StepOnInstance<AudioDatabase>("AudioDatabase.SaveSettings",
                                      [](AudioDatabase& audio, bool) { audio.SaveSettings(); }),
        StepOnInstance<ExperienceManager>("ExperienceManager.SaveData",
                                          [](ExperienceManager& experience, bool) { experience.SaveData(); }),
        // The timed save leaves the world running.
        StepOnInstance<ChunkManager>("ChunkManager.Dispose",
                                     [](ChunkManager& manager, bool final) {
                                         // A timed save passes through here without effect. In a
                                         // final one the chunks go only after the region and
                                         // player steps ahead of this one have run.
                                         if (final) manager.Dispose();
                                     }),
        StepOnInstance<LightingManager>("LightingManager.SaveData",
                                        [](LightingManager& lighting, bool) { lighting.SaveData(); }),
        // Every furnace catches up before it is stored.
        StepOnInstance<FurnaceManager>("FurnaceManager.SaveData",
                                       [](FurnaceManager& furnaces, bool) { furnaces.SaveData(); }),
        StepOnInstance<WaterManager>("WaterManager.SaveData",
                                     [](WaterManager& water, bool) { water.SaveData(); }),
        StepOnInstance<Statistics>("Statistics.SaveData",
                                   [](Statistics& statistics, bool) { statistics.SaveData(); }),
        StepOnInstance<InputController>("InputController.SaveAllButtons",
                                        [](InputController& input, bool) { input.SaveAllButtons(); }),
        StepOnInstance<ItemDatabase>("ItemDatabase.Save", [](ItemDatabase& items, bool) { items.Save(); }),
        StepOnInstance<ChestManager>("ChestManager.SaveAll",
                                     [](ChestManager& chests, bool) { chests.SaveAll(); }),
        StepOnInstance<AlchemyManager>("AlchemyManager.Save",
                                       [](AlchemyManager& alchemy, bool) { alchemy.Save(); }),
    };
    // Every worker that reads the generators stops (and is waited for) before the seed changes.
    gameData.stopSteps = {
        StepOnInstance<ChunkManager>("ChunkManager.Reset",
                                     [](ChunkManager& manager, bool) { manager.Reset(); }),
    };
    // Noise and biomes take the new seed first and the chunk manager comes last; regenerating
    // earlier would build terrain from the previous seed.
    gameData.reseedSteps = {
        {"TerrainGenerator.ResetNoise",
         [&gameData](bool) {
             // The seed is loaded when the step runs, not when it is registered, so a later change
             // still counts.
             TerrainGenerator::ResetNoise(gameData.worldSeed.load());
             return true;
         }},
        StepOnInstance<Biomes::BiomeManager>("BiomeManager.GenerateBiomes",
                                             [&gameData](Biomes::BiomeManager& biomes, bool) {
                                                 // A second, separate load: the seed must stay
                                                 // unchanged between the two steps, or noise and
                                                 // biomes would belong to different worlds.
                                                 biomes.GenerateBiomes(gameData.worldSeed.load());
                                             }),
        StepOnInstance<ChunkManager>("ChunkManager.RegenerateTerrain",
                                     [](ChunkManager& manager, bool) { manager.RegenerateTerrain(); }),
    };
}

}  // namespace Kestrovan
