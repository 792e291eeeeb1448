#pragma once
// The on-screen carrier of a dragged inventory icon: it follows the pointer across the interface
// canvas, remembers where the icon came from and puts it back there (gliding, when a transition
// is set) when the drag ends or a press cancels it. The carried object is held weakly: destroyed
// elsewhere, the carrier is simply idle again. Main thread only.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Kestrovan {

class PointerCanvas;
class SnapTransition;

class FollowMouse : public engine::Component {
public:
    inline static FollowMouse* Instance = nullptr;

    // Scene data, set where the scene is built; both outlive the carrier. Without a canvas the
    // carrier stays where it is; without a transition an icon snaps back at once.
    SnapTransition* transition = nullptr;
    PointerCanvas* canvas = nullptr;
    // Skip the next press check once: the press that picked the icon up is not a cancel.
    bool ignoreInput = false;
    // Called when an object has been put back without a glide.
    std::function<void()> snapFinishedDelegate;

    ~FollowMouse() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Carries the object: it goes under the carrier, its parent is remembered for the way back.
    void StartFollowing(engine::Transform& object, std::function<void()> onSnapFinished = nullptr);
    bool hasObject() const { return CurrentObject() != nullptr; }
    // The carried object, none when idle (or when it was destroyed elsewhere).
    engine::Transform* CurrentObject() const;
    // The next snap back goes under parent (an icon dropped onto another slot).
    void SnapToNewParent(engine::Transform* parent);
    engine::Transform* OldParent() const;
    // Ends the carry; nothing when nothing is carried. animate: the object snaps back (a glide
    // when a transition is set). Otherwise it goes back under its parent at once and the
    // callback runs.
    void StopFollowing(bool animate);

private:
    // Puts the object back, leaving it carried.
    void SnapBack(engine::Transform& object);

    engine::WeakRef<engine::GameObject> currentObject;
    // An object may come from the scene root: then there is no parent to go back to.
    engine::WeakRef<engine::GameObject> oldParent;
};

}  // namespace Kestrovan
