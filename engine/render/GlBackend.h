#pragma once
// The window: SDL2 with an OpenGL 3.3 core context through libepoxy. Draws every enabled
// camera (sky or clear colour, then solid, alpha-tested and transparent renderers, particles),
// then the overlay (sprites, debug text, touch controls).
#include "engine/render/RenderBackend.h"

#include <memory>

struct SDL_Window;

namespace engine {

class GlBackend final : public RenderBackend {
public:
    // Null with `error` set when SDL or the GL context cannot be made.
    static std::unique_ptr<GlBackend> Create(const GraphicsSettings& settings, std::string& error);
    ~GlBackend() override;

    bool isHeadless() const override { return false; }
    void PollEvents() override;
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    void Present() override;

    void SetVsync(bool on);
    bool vsync() const;
    void SetFullScreen(bool on);
    bool isFullScreen() const;
    SDL_Window* window() const;
    // Draw calls of the last finished frame (scene and overlay).
    int drawCalls() const;

    struct Impl;

private:
    GlBackend();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
