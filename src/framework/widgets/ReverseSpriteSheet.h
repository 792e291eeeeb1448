#pragma once
// Plays a sprite sequence forwards, optionally back again, runsBeforeDelay runs back to back,
// then waits a random loopDelay and starts again (isLooping) or switches itself off. Each sprite
// shows frameTime (animationTime / count) seconds, backwards as forwards.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace OrvendaFramework {

enum class SheetState { Forward = 0, Reverse = 1, Waiting = 2 };

class ReverseSpriteSheet : public engine::Component {
public:
    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::vector<engine::Sprite> sprites;
    float animationTime = 1.0f;
    float minLoopInterval = 1.0f;
    float maxLoopInterval = 2.0f;
    bool canReverse = false;
    bool isLooping = true;
    bool randomiseStart = false;
    int runsBeforeDelay = 1;
    SheetState state = SheetState::Forward;
    int frame = 0;
    int runs = 0;
    float frameTime = 0.0f;
    float elapsed = 0.0f;
    float loopDelay = 0.0f;

    void Start() override;
    void Update() override;
    // A new run: frame 0 (or a random one), forwards, a new loop delay; nothing is shown.
    void Reset();
    void SetFrame(int i);
    void NextFrame();

private:
    void RunFinished();
    void Show(int i);
};

}  // namespace OrvendaFramework
