#pragma once
// Presses on colliders: a primary-button press that the interface does not take is cast from the
// main camera through the pointer, and every enabled component of the object whose collider it
// meets first that is an IMouseDownHandler gets OnMouseDown. The physics world routes them once
// a frame, before Update. Main thread only.
#include <cstdint>

#include "engine/core/LayerMask.h"

namespace engine {

class GameObject;

// A component that wants presses on its object's collider.
class IMouseDownHandler {
public:
    virtual void OnMouseDown() = 0;

protected:
    ~IMouseDownHandler() = default;
};

class ColliderPresses {
public:
    // How far a press reaches, in world units.
    static inline float maxDistance = 1000.0f;
    static inline std::uint32_t layerMask = LayerMask::Everything;
    // Set by the interface layer: an interface element lies under the pointer, so the press is
    // its own. Unset: no interface.
    static inline bool (*interfaceUnderPointer)() = nullptr;

    // Routes this frame's press, if any; the object pressed, or null.
    static GameObject* Route();
};

}  // namespace engine
