#pragma once
// The one wait of a growing block: a delay drawn between the grow times on real time, then the
// growth step at the block's world position (which finds the block again itself).
#include "base/BlockPosition.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace Kestrovan {

using GrowthStep = bool (*)(const BlockPosition&);

inline float GrowthDelay(float minGrowTime, float maxGrowTime) {
    return engine::Random::Global().Range(minGrowTime, maxGrowTime);
}

inline engine::Routine GrowAfter(BlockPosition at, float delay, GrowthStep step) {
    co_await engine::WaitForSecondsRealtime{delay};
    step(at);
}

}  // namespace Kestrovan
