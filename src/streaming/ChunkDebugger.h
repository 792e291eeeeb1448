#pragma once
// On-screen panel with the queue state of the chunk the player is in (nothing while the player
// is outside every loaded chunk). Main thread.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Kestrovan {

class ChunkDebugger : public engine::Component {
public:
    engine::Color textColour = engine::Color::white;

    void OnGUI() override;
};

}  // namespace Kestrovan
