/*
 * Turns the frame's mouse state into handler calls on interface objects. Process casts the pointer
 * through the root canvases, updates the hover first, then handles press, drag, wheel and release,
 * and keeps what must outlive a frame in one shared PointerState. Handlers are found by
 * dynamic_cast on active components, either on one given object or by climbing the parents from
 * the hit. The two rectangle functions at the end do similar ray and plane arithmetic for callers
 * with their own camera, and touch none of that state.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Cursor.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Lives from frame to frame, so objects are held by weak reference: one destroyed during a hover
// or press reads back as null.
struct PointerState {
    std::vector<WeakRef<GameObject>> hoverChain;  // the hit and its ancestors
    WeakRef<GameObject> press;
    WeakRef<GameObject> dragCandidate;
    WeakRef<GameObject> drag;
    // -1 while no press is tracked; otherwise the button that began it.
    int pressButton = -1;
    Vector2 pressPosition{0.0f};
    Vector2 lastPosition{0.0f};
    // False until the first routed frame, which then reports a zero delta instead of a jump from
    // the origin.
    bool hasLast = false;
};

PointerState& State() {
    static PointerState state;
    return state;
}

// Where the ray meets the plane of the transform's local x-y, in its local space.
bool LocalPoint(const Transform& t, const Ray& ray, Vector2& local) {
    const Vector3 normal = t.forward();
    const float facing = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero, so it counts as a miss.
    if (std::abs(facing) < 1e-6f) return false;
    // With the plane 10 units away along its normal and facing 0.5, the ray travels 10 / 0.5 = 20
    // units.
    const float distance = glm::dot(t.position() - ray.origin, normal) / facing;
    const Vector3 p = t.InverseTransformPoint(ray.GetPoint(distance));
    local = {p.x, p.y};
    return true;
}

bool Inside(const RectTransform& rt, const Ray& ray) {
    Vector2 local;
    return LocalPoint(rt.transform(), ray, local) && rt.rect().Contains(local);
}

// The nearest object from `from` upwards with a component of interface I; calls fn on each such
// component of it.
template <class I, class Fn>
GameObject* SendUp(GameObject* from, Fn fn) {
    // Disabled or inactive handlers do not count, so the climb goes on past them.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        bool found = false;
        for (const auto& c : go.components())
            if (auto* handler = dynamic_cast<I*>(c.get()); handler && c->isActiveAndEnabled()) {
                found = true;
                fn(*handler);
            }
        if (found) return &go;
    }
    return nullptr;
}

// The same search as SendUp without calling anything: it tells who would take a click or a drag.
template <class I>
GameObject* FindUp(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

// Calls the handlers of this one object, with no climb; null, as from an expired reference, is
// ignored.
template <class I, class Fn>
void SendTo(GameObject* go, Fn fn) {
    if (!go) return;
    for (const auto& c : go->components())
        if (auto* handler = dynamic_cast<I*>(c.get()); handler && c->isActiveAndEnabled()) fn(*handler);
}

bool Contains(const std::vector<GameObject*>& chain, GameObject* go) {
    return std::find(chain.begin(), chain.end(), go) != chain.end();
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screen) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::All())
        if (c->isRootCanvas()) canvases.push_back(c);
    // Stable, so canvases of equal sorting order keep the order in which Canvas::All listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    std::vector<Graphic*> hits;
    for (Canvas* canvas : canvases) {
        // Graphics destroyed or disabled since the last frame's batch must not be hit (or read).
        canvas->Rebuild();
        const Ray ray = canvas->ScreenPointToRay(screen);
        const auto& entries = canvas->drawOrder();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            Graphic* g = it->graphic;
            if (!g->raycastTarget || !it->blocksRaycasts || !g->isActiveAndEnabled()) continue;
            Vector2 local;
            if (!LocalPoint(g->transform(), ray, local) || !g->ContainsLocal(local)) continue;
            bool clipped = false;
            // A negative clip means no mask applies. Otherwise it indexes a chain of masks, and
            // missing a single one rejects the hit.
            if (it->clip >= 0)
                for (RectTransform* mask : canvas->maskChains()[static_cast<size_t>(it->clip)].masks)
                    if (!Inside(*mask, ray)) clipped = true;
            if (!clipped) hits.push_back(g);
        }
    }
    return hits;
}

// The chain begins with the hit itself, its ancestors after it, so the front is the topmost
// object.
GameObject* EventSystem::hovered() {
    const auto& chain = State().hoverChain;
    return chain.empty() ? nullptr : chain.front().get();
}

// Sends no exit, up or end-drag: a press or drag in progress is simply dropped.
void EventSystem::Reset() {
    State() = PointerState{};
}

// Press comes before release, so a button reported down and up in the same frame still gets both
// calls.
void EventSystem::Process() {
    // A locked pointer is pinned to the window's centre: there is nothing to point at.
    if (!enabled || Cursor::lockState == CursorLockMode::Locked) return;
    PointerState& s = State();
    const Vector3 mouse = Input::mousePosition();
    PointerEventData e;
    e.position = {mouse.x, mouse.y};
    e.delta = s.hasLast ? e.position - s.lastPosition : Vector2(0.0f);
    s.lastPosition = e.position;
    s.hasLast = true;
    e.scrollDelta = Input::mouseScrollDelta();

    const auto hits = RaycastAll(e.position);
    GameObject* hit = hits.empty() ? nullptr : &hits.front()->gameObject();
    e.pointerCurrentRaycast = hit;

    // Hover: exit what left the chain (innermost first), enter what joined it (outermost first).
    std::vector<GameObject*> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        chain.push_back(&t->gameObject());
    std::vector<GameObject*> old;
    for (const auto& w : s.hoverChain)
        if (GameObject* go = w.get()) old.push_back(go);
    // Moving from one button to its sibling leaves their shared panel in both chains, so only the
    // first button gets the exit and only the second the enter.
    for (GameObject* go : old)
        if (!Contains(chain, go)) SendTo<IPointerExitHandler>(go, [&](auto& h) { h.OnPointerExit(e); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!Contains(old, *it)) SendTo<IPointerEnterHandler>(*it, [&](auto& h) { h.OnPointerEnter(e); });
    // Stored after the calls above, so hovered() asked from an enter or exit handler still answers
    // from the previous chain.
    s.hoverChain.assign(chain.begin(), chain.end());

    // Press.
    for (int button = 0; button < 3; ++button) {
        // One press at a time: if two buttons go down together the lower number wins, and later
        // ones are ignored until the release.
        if (!Input::GetMouseButtonDown(button) || s.pressButton >= 0) continue;
        e.button = button;
        e.pressPosition = e.position;
        GameObject* press = SendUp<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(e); });
        // Lets an object that handles only clicks become the press target, which the click test at
        // the release needs.
        if (!press) press = FindUp<IPointerClickHandler>(hit);
        s.press = press;
        s.pressButton = button;
        s.pressPosition = e.position;
        // Searched separately from the press, so a button can take the press while a draggable
        // ancestor takes the drag.
        s.dragCandidate = FindUp<IDragHandler>(hit);
        s.drag.reset();
    }
    if (s.pressButton < 0) {
        if (e.scrollDelta != Vector2(0.0f)) SendUp<IScrollHandler>(hit, [&](auto& h) { h.OnScroll(e); });
        return;
    }
    // The event data is built afresh each frame, so the facts of the press are copied back from
    // the stored state.
    e.button = s.pressButton;
    e.pressPosition = s.pressPosition;
    e.pointerPress = s.press.get();

    // Drag.
    if (!s.drag && s.dragCandidate && glm::distance(e.position, s.pressPosition) >= dragThreshold) {
        // With a threshold of 5, moving from (100, 100) to (103, 104) is a distance of exactly 5
        // and starts the drag. The block below then sends the first OnDrag in the same frame if
        // the pointer moved.
        s.drag = s.dragCandidate;
        e.pointerDrag = s.drag.get();
        e.dragging = true;
        SendTo<IBeginDragHandler>(s.drag.get(), [&](auto& h) { h.OnBeginDrag(e); });
    }
    if (GameObject* drag = s.drag.get()) {
        e.pointerDrag = drag;
        e.dragging = true;
        if (e.delta != Vector2(0.0f)) SendTo<IDragHandler>(drag, [&](auto& h) { h.OnDrag(e); });
    }
    if (e.scrollDelta != Vector2(0.0f)) SendUp<IScrollHandler>(hit, [&](auto& h) { h.OnScroll(e); });

    // Release.
    if (!Input::GetMouseButtonUp(s.pressButton) && Input::GetMouseButton(s.pressButton)) return;
    // Reached on the up event or when the button is simply no longer held, so a press whose up
    // event went unseen still ends.
    GameObject* press = s.press.get();
    SendTo<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(e); });
    // The object that took the press must itself be the nearest click handler above the current
    // hit. Releasing over its child still clicks if that child has no click handler of its own; a
    // started drag cancels the click.
    GameObject* clickTarget = FindUp<IPointerClickHandler>(hit);
    if (press && clickTarget == press && !s.drag)
        SendTo<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(e); });
    if (GameObject* drag = s.drag.get()) {
        // The drop goes out before the end, so the receiver is told while the drag is still in
        // progress.
        SendUp<IDropHandler>(hit, [&](auto& h) { h.OnDrop(e); });
        SendTo<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(e); });
    }
    s.press.reset();
    s.drag.reset();
    s.dragCandidate.reset();
    s.pressButton = -1;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                        const Camera* camera, Vector3& world) {
    // Without a camera, world x and y are taken as screen pixels and the ray runs straight along
    // +z.
    const Ray ray = camera ? camera->ScreenPointToRay({screen.x, screen.y, 0.0f})
                           : Ray({screen.x, screen.y, -10000.0f}, {0.0f, 0.0f, 1.0f});
    const Transform& t = rect.transform();
    const Vector3 normal = t.forward();
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return false;
    world = ray.GetPoint(glm::dot(t.position() - ray.origin, normal) / facing);
    return true;
}

// On false, local keeps its old value, so check the result before reading it.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                        const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const Vector3 p = rect.transform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

}  // namespace engine
