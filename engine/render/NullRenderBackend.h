#pragma once
// Headless runs: the same frame as the window, nothing drawn and no SDL or GL call made.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(const GraphicsSettings& settings);
    bool isHeadless() const override { return true; }

    void PollEvents() override;
    void Render() override;
    void EndFrame() override;
    void Present() override;
};

}  // namespace engine
