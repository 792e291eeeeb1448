#pragma once
// The biomes of block columns, from the last layer of the current chain. FillBiomeData runs on the
// terrain worker (it uses that thread's array pool); the chain is swapped from the main thread in
// one atomic store, and a fill that started on the old chain finishes on it.
#include <atomic>
#include <memory>
#include <span>

#include "generation/layers/BiomeLayer.h"

namespace Kestrovan::Biomes {

class Biome;

class BiomeMap {
public:
    void SetGeneratedBiomes(BiomeLayerPtr layer) { generatedBiomes.store(std::move(layer)); }
    BiomeLayerPtr GeneratedBiomes() const { return generatedBiomes.load(); }

    // Entry col + row * size of each span is block column (x + col, z + row); each span must hold
    // size * size entries. Without a chain every column gets the definition at index 0.
    void FillBiomeData(std::span<Biome*> biomes, std::span<int> rainfall, std::span<int> temperature,
                       std::span<bool> alternateHeight, int x, int z, int size);

    // The definition of a raw value with its working climate fields set; an id outside the
    // definitions logs an error and gives the definition at index 0 unchanged.
    static Biome* DecodeBiome(int rawData);

private:
    std::atomic<BiomeLayerPtr> generatedBiomes;
    std::atomic<bool> reportedMissingChain{false};
};

}  // namespace Kestrovan::Biomes
