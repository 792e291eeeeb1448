#pragma once
// Fades a chunk in the first time it is shown: its first renderer draws its solid and cut-out
// geometry with the fading material while "_Fade" climbs linearly from 0 to 1 over runTime
// (water and glass keep their own materials); then every renderer gets the chunk materials
// back, the fade value leaves the first renderer's property block and the helper returns to
// the manager's transition pool. One helper per chunk: a chunk shown again while it fades
// (rebuilt, placed anew) restarts its running fade. Main thread.
#include "base/PoolableObject.h"
#include "engine/render/Material.h"

namespace Kestrovan {

class Chunk;

class ChunkTransitionHelper : public PoolableObject {
public:
    // Property number of "_Fade"; taken on first use when start-up has not set it.
    inline static int alphaID = -1;

    Chunk* chunk = nullptr;
    float runTime = 0.35f;
    float elapsedTime = 0.0f;

    // Disabled until a transition starts.
    void Initialise();
    void TriggerTransition(Chunk& target);
    // Ends the fade now: the chunk materials come back and the helper goes back to the pool,
    // once however often it is called.
    void JumpToEnd();
    void SetAlpha(float value);
    void Update() override;
    bool running() const { return running_; }

    // The running fade of the chunk, if any.
    static ChunkTransitionHelper* RunningFor(const Chunk& target);
    // Ends every running fade (a reset, before the pool is emptied).
    static void FinishAll();

private:
    // Removes the fade's "_Fade" override from the first renderer's block.
    void DropAlpha();

    engine::MaterialPropertyBlock propertyBlock;
    bool running_ = false;
};

}  // namespace Kestrovan
