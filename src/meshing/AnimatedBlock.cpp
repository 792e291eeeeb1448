#include "meshing/AnimatedBlock.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Kestrovan {

void AnimatedBlock::Start() {
    if (textureIndexes.empty()) return;
    frameWait = engine::WaitForSeconds{frameAnimationTime};
    StartCoroutine(Animate());
}

engine::Routine AnimatedBlock::Animate() {
    // Every engine wait lasts at least a frame, so even a zero interval cannot spin.
    while (true) {
        co_await frameWait;
        Step();
    }
}

void AnimatedBlock::Step() {
    currentFrame = (currentFrame + 1) % static_cast<std::int32_t>(textureIndexes.size());
    const auto layer = static_cast<float>(textureIndexes[static_cast<std::size_t>(currentFrame)]);
    if (renderer != nullptr) renderer->material().SetFloat("_CurrentTexture", layer);
    if (sharedMaterial != nullptr) sharedMaterial->SetFloat("_CurrentTexture", layer);
}

}  // namespace Kestrovan
