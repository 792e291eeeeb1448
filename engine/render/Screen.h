#pragma once
// Size of the drawing surface in pixels, kept up to date by the window (or set by --size for
// headless runs).
namespace engine {

class Screen {
public:
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool fullScreen = false;
    static inline float dpi = 96.0f;
};

}  // namespace engine
