#include "engine/render/NullRenderBackend.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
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
    // Nothing is drawn, so a mesh that lets its data go once the renderer holds a copy lets it
    // go here: a headless run keeps what a window keeps on the CPU.
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        Mesh* mesh = renderer->mesh();
        if (mesh != nullptr && mesh->releasesDataOnUpload() && !mesh->dataReleased()) mesh->ReleaseData();
    }
}

void NullRenderBackend::EndFrame() {
    Overlay::TakeItems();
    // Dropped at once; the vector's storage goes back to the queue next frame.
    static std::vector<std::shared_ptr<const UiDrawList>> dropped;
    Overlay::TakeCanvases(dropped);
    dropped.clear();
}

void NullRenderBackend::Present() {
    if (captureRequested()) DropCaptureRequest("a headless run draws nothing");
}

}  // namespace engine
