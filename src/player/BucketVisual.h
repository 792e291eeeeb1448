#pragma once
// Gives a bucket model the block textures of the texture array: the bucket its own (or a fixed
// layer), the content that of the block it holds; an empty bucket hides its content.
#include <cstdint>

#include "blocks/BlockType.h"
#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace Kestrovan {

class BucketVisual : public engine::Component {
public:
    // Scene values.
    engine::MeshRenderer* bucketObject = nullptr;
    engine::MeshRenderer* contentObject = nullptr;
    // 1 or more: this texture layer instead of bucketTexture's.
    std::int32_t manualTextureIndex = 0;
    BlockType bucketTexture = BlockType::Uncalculated;
    BlockType contentTexture = BlockType::Air;

    void Start() override;
    // The first texture layer of a block's definition; 0, with a warning, when it has none.
    static std::int32_t FirstTexture(BlockType type);
};

}  // namespace Kestrovan
