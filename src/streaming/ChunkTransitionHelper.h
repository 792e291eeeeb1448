#pragma once
// Fades a chunk in the first time it is shown: its first renderer draws with the fading
// material while "_Alpha" climbs linearly from 0 to 1 over runTime; then every renderer gets the
// chunk materials back, the fade value leaves the first renderer's property block and the
// helper returns to the manager's transition pool. Main thread.
#include "base/PoolableObject.h"
#include "engine/render/Material.h"

namespace Kestrovan {

class Chunk;

class ChunkTransitionHelper : public PoolableObject {
public:
    // Property number of "_Alpha"; taken on first use when start-up has not set it.
    inline static int alphaID = -1;

    Chunk* chunk = nullptr;
    float runTime = 0.35f;
    float elapsedTime = 0.0f;

    // Disabled until a transition starts.
    void Initialise();
    void TriggerTransition(Chunk& target);
    void JumpToEnd();
    void SetAlpha(float value);
    void Update() override;

private:
    // Removes the fade's "_Alpha" override from the first renderer's block.
    void DropAlpha();

    engine::MaterialPropertyBlock propertyBlock;
};

}  // namespace Kestrovan
