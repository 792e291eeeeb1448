#pragma once
// Writes aimed at a chunk that is not loaded or not generated yet, parked by the chunk manager
// and replayed just before that chunk generates. Coordinates are local to the target chunk.
// Memory only: never saved.
#include <cstdint>

#include <glm/vec3.hpp>

#include "base/FaceDirection.h"
#include "blocks/BlockType.h"

namespace Kestrovan {

struct StrayBlock {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    BlockType type = BlockType::Uncalculated;
    bool overwrite = false;  // may replace a block that is neither Uncalculated nor Air
};

struct StrayWater {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    double height = 0.0;
    std::int64_t source = 0;  // key of the source block's world position
};

struct StrayDirection {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    FaceDirection direction = FaceDirection::Top;
};

struct StrayOffsetAndScale {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    glm::vec3 offset{0.0f};
    float scale = 1.0f;
};

}  // namespace Kestrovan
