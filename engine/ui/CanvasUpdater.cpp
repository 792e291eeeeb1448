#include "engine/ui/CanvasUpdater.h"

#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void CanvasUpdater::Attach() {
    static CanvasUpdater updater;
    if (Engine* engine = Engine::Current()) {
        // A new engine has an empty system list; removing first keeps it there once.
        engine->RemoveSystem(updater);
        engine->AddSystem(updater);
    }
}

void CanvasUpdater::RebuildAll() {
    const auto canvases = Canvas::All();
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) {
            c->Rebuild();
            Overlay::SubmitCanvas(c->drawList());
        }
}

void CanvasUpdater::EarlyUpdate() {
    EventSystem::Process();
}

}  // namespace engine
