#pragma once
// Turns SDL events into Input calls. Used by the window backend; not by headless runs.
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class SdlInput {
public:
    // KeyCode::None for keys the game has no code for.
    static KeyCode FromSdlKey(int sdlKeycode);
    // Handles key, button, motion and wheel events; returns false for other events.
    // `windowHeight` flips SDL's top-left pointer origin to the engine's bottom-left.
    static bool HandleEvent(const SDL_Event& event, int windowHeight);
};

}  // namespace engine
