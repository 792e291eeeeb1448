#include "engine/ui/CanvasUpdater.h"

#include "engine/input/Input.h"
#include "engine/physics/ColliderPresses.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// A press over an interface element is the interface's, not the collider's behind it.
bool InterfaceUnderPointer() {
    if (!EventSystem::enabled) return false;
    const Vector3 mouse = Input::mousePosition();
    return !EventSystem::RaycastAll(Vector2(mouse.x, mouse.y)).empty();
}

}  // namespace

void CanvasUpdater::Attach() {
    static CanvasUpdater updater;
    ColliderPresses::interfaceUnderPointer = &InterfaceUnderPointer;
    if (Engine* engine = Engine::Current()) {
        // A new engine has an empty system list; removing first keeps it there once.
        engine->RemoveSystem(updater);
        engine->AddSystem(updater);
    }
}

void CanvasUpdater::RebuildAll() {
    // A copy, as a rebuild may enable or disable canvases; kept, so a frame allocates nothing.
    static std::vector<Canvas*> canvases;
    canvases = Canvas::All();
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
