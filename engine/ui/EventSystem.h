#pragma once
// Routes the mouse to the interface, once a frame before Update:
// - hits: every canvas from the highest sorting order down, its graphics in reverse draw order
//   (the topmost first); a graphic is hit when it is a raycast target, its groups block
//   raycasts, and the pointer's ray meets its plane inside its rectangle (through its full
//   matrix, so rotated elements hit where they are drawn) and inside every Mask above it;
// - enter / exit reach every object whose hover changed (the hit's ancestors are hovered too);
// - a press (any button) goes to the nearest down handler above the hit, or the nearest click
//   handler when there is none; a click needs the release over the object that took the press;
// - a drag starts once the pointer moved dragThreshold pixels from the press on an object with a
//   drag handler: begin, then drag each frame it moves (with its delta), end at the release,
//   and drop goes to the nearest drop handler under the pointer at the release;
// - the wheel goes to the nearest scroll handler under the pointer.
// Physics colliders are not part of it. Main thread only.
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {

class Graphic;
class RectTransform;

class EventSystem {
public:
    static inline float dragThreshold = 5.0f;
    // Off: the pointer is not routed (the game's own play input has it).
    static inline bool enabled = true;

    // Reads Input and sends the frame's events.
    static void Process();
    // The graphics under a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(const Vector2& screen);
    // The topmost object under the pointer (null: none), as of the last Process.
    static GameObject* hovered();
    // An interface object is under the pointer (the game's play input checks this).
    static bool IsPointerOverGameObject() { return hovered() != nullptr; }
    // Forgets the pointer's state (tests; scene changes).
    static void Reset();
};

// Where a screen point meets the rectangle's plane, in world space; false when the ray runs
// parallel to it. camera null: a screen-space overlay.
class Camera;
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                        const Camera* camera, Vector3& world);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                        const Camera* camera, Vector2& local);

}  // namespace engine
