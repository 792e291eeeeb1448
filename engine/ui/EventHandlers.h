#pragma once
// What a pointer event carries, and the handler interfaces a component implements to receive
// one. The EventSystem sends each to the nearest object, from the hit upwards, that has a
// component with the interface (enter and exit go to every object whose hover changed).
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{0.0f};       // screen pixels, bottom-left
    Vector2 delta{0.0f};          // movement since the last frame
    Vector2 pressPosition{0.0f};  // where the press began
    Vector2 scrollDelta{0.0f};
    int button = 0;                               // 0 primary, 1 secondary, 2 middle
    GameObject* pointerCurrentRaycast = nullptr;  // topmost graphic's object under the pointer
    GameObject* pointerPress = nullptr;           // what took the press
    GameObject* pointerDrag = nullptr;            // what is being dragged
    bool dragging = false;
    // Set by a handler to keep the event from going further up (scroll only).
    bool used = false;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
