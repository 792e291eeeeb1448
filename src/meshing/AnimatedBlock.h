#pragma once
// Steps a material through texture layers at a fixed interval, for block objects whose texture
// is animated (water). The first step comes one interval after start and shows entry 1; entry 0
// is what the material was authored with. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Kestrovan {

class AnimatedBlock : public engine::Cloneable<AnimatedBlock> {
public:
    std::vector<std::int32_t> textureIndexes;
    std::int32_t currentFrame = 0;
    float frameAnimationTime = 0.0f;
    engine::WaitForSeconds frameWait{0.0f};
    // Animated on its own material instance.
    engine::MeshRenderer* renderer = nullptr;
    // Or a material many renderers share (the chunk meshes' water): one step moves them all.
    engine::Material* sharedMaterial = nullptr;

    AnimatedBlock() = default;
    AnimatedBlock(const AnimatedBlock&) = default;

    void Start() override;

private:
    engine::Routine Animate();
    void Step();
};

}  // namespace Kestrovan
