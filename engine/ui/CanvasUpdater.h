#pragma once
// The interface's place in the frame: after LateUpdate (PostLateUpdate) every root canvas
// rebuilds what changed, once, and hands its batch to the interface pass; before the
// components' Update (EarlyUpdate) the EventSystem routes the pointer. A canvas attaches this
// to the running engine when it is enabled.
#include "engine/core/Engine.h"

namespace engine {

class CanvasUpdater final : public EngineSystem {
public:
    static void Attach();
    // Rebuilds and submits every root canvas now (the frame does it; tests may too).
    static void RebuildAll();

    void EarlyUpdate() override;
    void PostLateUpdate() override { RebuildAll(); }
};

}  // namespace engine
