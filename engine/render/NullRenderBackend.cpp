#include "engine/render/NullRenderBackend.h"

#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"

namespace engine {

NullRenderBackend::NullRenderBackend(const GraphicsSettings& settings) {
    Screen::width = settings.width > 0 ? settings.width : 1280;
    Screen::height = settings.height > 0 ? settings.height : 720;
    Screen::fullScreen = false;
}

void NullRenderBackend::PollEvents() {
    BeginInput();
    FinishInput();
}

void NullRenderBackend::Render() {
    UpdateVisibility();
}

void NullRenderBackend::EndFrame() {
    Overlay::TakeItems();
}

void NullRenderBackend::Present() {
    if (captureRequested()) DropCaptureRequest("a headless run draws nothing");
}

}  // namespace engine
