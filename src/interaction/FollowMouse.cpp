/*
 * Carries an object by making it a child of this one and moving itself to the pointer.
 * StartFollowing records where the object came from, SnapToNewParent may change that destination
 * during the carry, and StopFollowing or a left press ends in a snap to local zero. Both
 * references are weak and resolved again on each use, so every path has to cope with an object
 * that has gone.
 */
#include "interaction/FollowMouse.h"

#include <utility>

#include "engine/input/Input.h"
#include "interaction/InventoryEntryLink.h"
#include "interaction/PointerCanvas.h"
#include "interaction/SnapTransition.h"
#include "player/InputController.h"

namespace Kestrovan {
namespace {

engine::Transform* TransformOf(const engine::WeakRef<engine::GameObject>& object) {
    engine::GameObject* live = object.get();
    // One being destroyed this frame is as good as gone: nothing may be parented to it.
    return live != nullptr && !live->isDestroyPending() ? &live->transform() : nullptr;
}

}  // namespace

// Clears the global only while it still points here, so a carrier that goes late does not erase
// its successor.
FollowMouse::~FollowMouse() {
    if (Instance == this) Instance = nullptr;
}

void FollowMouse::Start() {
    Instance = this;
}

void FollowMouse::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Transform* FollowMouse::CurrentObject() const {
    return TransformOf(currentObject);
}

engine::Transform* FollowMouse::OldParent() const {
    return TransformOf(oldParent);
}

// The parent is read before SetParent replaces it with the carrier. Leaving out the callback
// clears the one from the previous carry.
void FollowMouse::StartFollowing(engine::Transform& object, std::function<void()> onSnapFinished) {
    engine::Transform* parent = object.parent();
    oldParent = parent != nullptr ? &parent->gameObject() : nullptr;
    object.SetParent(&transform());
    currentObject = &object.gameObject();
    snapFinishedDelegate = std::move(onSnapFinished);
}

void FollowMouse::SnapToNewParent(engine::Transform* parent) {
    oldParent = parent != nullptr ? &parent->gameObject() : nullptr;
}

void FollowMouse::StopFollowing(bool animate) {
    engine::Transform* object = CurrentObject();
    // Released first, so hasObject is already false when the callback runs; the local pointer
    // still reaches the object.
    currentObject.reset();
    if (object == nullptr) return;
    if (animate) {
        SnapBack(*object);
        return;
    }
    object->SetParent(OldParent());
    object->SetLocalPosition(glm::vec3(0.0f));
    if (transition != nullptr) transition->Stop();
    // Idle before the callback, which may well start the next carry.
    if (snapFinishedDelegate) snapFinishedDelegate();
}

void FollowMouse::SnapBack(engine::Transform& object) {
    if (transition != nullptr) {
        // Reparenting comes before localPosition is read, so the glide starts from an offset
        // measured against the old parent and ends at that parent's origin.
        object.SetParent(OldParent());
        transition->SetMovingPart(object, object.localPosition(), glm::vec3(0.0f));
        transition->TriggerTransition();
    } else {
        object.SetLocalPosition(glm::vec3(0.0f));
        if (snapFinishedDelegate) snapFinishedDelegate();
    }
    // A half stack being carried goes back to its source.
    if (const auto* link = object.gameObject().GetComponent<InventoryEntryLink>();
        link != nullptr && link->entry != nullptr)
        link->entry->CancelSplittingStack();
}

void FollowMouse::Update() {
    if (CurrentObject() == nullptr) currentObject.reset();  // destroyed elsewhere: idle
    // The carrier holds still while the transition reports that it is running in; otherwise it
    // tracks the pointer even with nothing carried.
    if (canvas != nullptr && !(transition != nullptr && transition->IsTransitioningIn())) {
        const engine::Vector3 pointer = engine::Input::mousePosition();
        if (const auto local = canvas->ScreenToLocalPoint({pointer.x, pointer.y}))
            transform().SetPosition(canvas->LocalToWorldPoint(*local));
    }
    // Spent by the first Update after it is set, whether or not a button is down; from the next
    // frame on a left press cancels.
    if (ignoreInput) {
        ignoreInput = false;
        return;
    }
    const InputController* input = InputController::Instance;
    if (engine::Transform* object = CurrentObject();
        object != nullptr && input != nullptr && input->leftMouseButton)
        SnapBack(*object);
}

}  // namespace Kestrovan
