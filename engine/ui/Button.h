#pragma once
// A clickable control: a click (press and release over it) raises onClick while interactable.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Cloneable<Button>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;
    bool interactable = true;
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override {
        if (interactable && e.button == 0) onClick.Invoke();
    }
};

}  // namespace engine
