/*
 * Turns this frame's mouse press into OnMouseDown calls, asking the interface first and casting
 * the camera ray second. The object under the ray is returned even when none of its components
 * handles the press.
 */
#include "engine/physics/ColliderPresses.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

GameObject* ColliderPresses::Route() {
    if (!Input::GetMouseButtonDown(0)) return nullptr;
    if (interfaceUnderPointer != nullptr && interfaceUnderPointer()) return nullptr;
    const Camera* camera = Camera::main();
    if (camera == nullptr) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    const auto hit = Physics::Raycast(ray.origin, ray.direction, maxDistance, layerMask);
    if (!hit || hit->collider == nullptr) return nullptr;
    GameObject& pressed = hit->collider->gameObject();
    // A copy: a handler may add or remove components.
    const std::vector<Component*> components = pressed.GetComponents<Component>();
    for (Component* c : components) {
        auto* handler = dynamic_cast<IMouseDownHandler*>(c);
        // Asked right before the call, so a component that an earlier handler disabled is skipped.
        if (handler != nullptr && c->isActiveAndEnabled()) handler->OnMouseDown();
    }
    return &pressed;
}

}  // namespace engine
