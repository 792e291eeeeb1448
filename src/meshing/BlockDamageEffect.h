#pragma once
// The crack overlay over a block being mined: every overlay renderer shows the damage image the
// durability tracking chose (one of the crack_0..crack_9 sprites). Main thread only.
#include <array>
#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace Kestrovan {

class BlockDamageEffect : public engine::Cloneable<BlockDamageEffect> {
public:
    static constexpr std::size_t CrackStages = 10;

    std::vector<engine::SpriteRenderer*> sprites;

    BlockDamageEffect() = default;
    BlockDamageEffect(const BlockDamageEffect&) = default;

    void SetSprite(const engine::Sprite& sprite);
    // A copy of the overlay shows its cracks on its own renderers.
    void OnCloned(const engine::CloneMap& map) override;

    // The damage images crack_0..crack_9 from the generated icons in the given folder; a missing
    // image shows the missing-texture pattern (logged by the loader).
    static std::array<engine::Sprite, CrackStages> LoadCrackSprites(const std::filesystem::path& iconFolder);
};

}  // namespace Kestrovan
