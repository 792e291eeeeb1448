#pragma once
// Pointer lock and visibility. Game code sets them; the window applies them each frame
// (a locked pointer is hidden, stays in the window and reports only motion).
namespace engine {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;
};

}  // namespace engine
