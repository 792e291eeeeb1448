#pragma once
// Small behaviours screens attach to their objects: a message panel, a press event, hovering
// above another object, and a random drift.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

#include <string_view>

namespace engine {
class Text;
}
namespace TransitionalObjects {
class TransitionalObject;
}

namespace OrvendaFramework {

// One message panel with a normal and a taller text; hidden at creation.
class MessageBox : public engine::Component {
public:
    static inline MessageBox* Instance = nullptr;
    TransitionalObjects::TransitionalObject* transition = nullptr;
    engine::Text* label = nullptr;
    engine::Text* tallerLabel = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Show(std::string_view text, bool normal = true);
    void ShowInstantly(std::string_view text);
    void Hide();
};

// Raises clickEvent when the pointer is pressed on it.
class ClickedUIObject : public engine::Cloneable<ClickedUIObject>, public engine::IPointerDownHandler {
public:
    ClickedUIObject() = default;
    ClickedUIObject(const ClickedUIObject&) = default;
    engine::UiEvent<> clickEvent;
    void OnPointerDown(engine::PointerEventData&) override { clickEvent.Invoke(); }
};

// Keeps its object distanceToHover above another; hides itself once that object is gone.
class HoverAboveObject : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> objectToFollow;
    float distanceToHover = 1.0f;
    void Update() override { ReCalculate(); }
    void ReCalculate();
};

// Drifts (a velocity drawn per axis at start-up) and spins.
class ParralaxItem : public engine::Component {
public:
    engine::Vector3 minDirection{0.0f}, maxDirection{0.0f};
    engine::Vector3 rotationAxis{0.0f, 0.0f, 1.0f};
    float rotationSpeed = 0.0f;
    float scale = 1.0f;
    engine::Vector3 direction{0.0f};
    void Start() override;
    void Update() override;
};

}  // namespace OrvendaFramework
