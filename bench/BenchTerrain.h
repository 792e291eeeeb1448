#pragma once
// The terrain the benchmarks generate: one seed, the hilly plains biome and the height noise of
// the test fixtures, so that their figures describe the same chunks.
#include <cstdint>

#include "fixtures/TestTerrain.h"

namespace KestrovanBench {

inline constexpr std::int32_t Seed = 20261230;

using KestrovanTest::HeightNoise;
using KestrovanTest::Hills;

}  // namespace KestrovanBench
