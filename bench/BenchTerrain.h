#pragma once
// The terrain the benchmarks generate: one seed, the hilly plains biome and the height noise,
// shared so that their figures describe the same chunks.
#include <cstdint>

#include "generation/Biome.h"
#include "generation/NoiseData.h"

namespace KestrovanBench {

inline constexpr std::int32_t Seed = 20261230;

inline Kestrovan::NoiseData HeightNoise() {
    Kestrovan::NoiseData noise;
    noise.frequency = 0.01;
    noise.amplitude = 1.0;
    noise.persistence = 0.5;
    noise.octaves = 4;
    noise.scale = 1.0f;
    noise.givenMax = 0.5f;
    return noise;
}

inline Kestrovan::Biomes::Biome Hills() {
    Kestrovan::Biomes::Biome biome;
    biome.type = Kestrovan::Biomes::BiomeType::Plains;
    biome.minHeight = 0.1f;
    biome.maxHeight = 0.9f;
    return biome;
}

}  // namespace KestrovanBench
