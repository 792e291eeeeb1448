/*
 * Sets the "_Texture" index of both materials once, in Start, so a later change to the fields does
 * not reach the renderers by itself.
 */
#include "player/BucketVisual.h"

#include <fmt/format.h>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Kestrovan {

std::int32_t BucketVisual::FirstTexture(BlockType type) {
    const Block& definition = BlockDatabase::Definition(type);
    if (definition.texture.empty()) {
        engine::Debug::LogWarning(
            fmt::format("Block {} has no texture for a bucket: using texture 0", BlockTypeName(type)));
        return 0;
    }
    return definition.texture.front();
}

void BucketVisual::Start() {
    // An index of 0 or less falls back to the block's own texture, so layer 0 cannot be forced
    // through manualTextureIndex.
    if (bucketObject != nullptr)
        bucketObject->material().SetInt(
            "_Texture", manualTextureIndex >= 1 ? manualTextureIndex : FirstTexture(bucketTexture));
    if (contentObject == nullptr) return;
    if (Block::IsEmptyType(contentTexture)) {
        contentObject->gameObject().SetActive(false);
        return;
    }
    contentObject->material().SetInt("_Texture", FirstTexture(contentTexture));
}

}  // namespace Kestrovan
