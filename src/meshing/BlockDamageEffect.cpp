/*
 * Points every crack renderer at one damage image, loads the set of stage images, and retargets
 * the renderer list when the overlay is cloned.
 */
#include "meshing/BlockDamageEffect.h"

#include <string>

#include "engine/render/SpriteRenderer.h"

namespace Kestrovan {

void BlockDamageEffect::SetSprite(const engine::Sprite& sprite) {
    for (engine::SpriteRenderer* renderer : sprites) {
        if (renderer != nullptr) renderer->sprite = sprite;
    }
}

void BlockDamageEffect::OnCloned(const engine::CloneMap& map) {
    // The loop variable is a reference so that the mapped pointer replaces the list entry itself.
    for (engine::SpriteRenderer*& renderer : sprites) renderer = map.Map(renderer);
}

std::array<engine::Sprite, BlockDamageEffect::CrackStages> BlockDamageEffect::LoadCrackSprites(
    const std::filesystem::path& iconFolder) {
    std::array<engine::Sprite, CrackStages> stages;
    for (std::size_t i = 0; i < CrackStages; ++i) {
        stages[i] = engine::Sprite::Load(iconFolder / ("crack_" + std::to_string(i) + ".png"));
    }
    return stages;
}

}  // namespace Kestrovan
