#pragma once
// A sideways carousel of elements the player drags or flings; it brakes, snaps to the nearest
// element and glides to a clicked one. Element i is centred at position
// i x offsetBetweenElements + 1; the position stays within [1, (screensToSpawn - 1) x offset + 1].
// Each element plays its entry transitions (a moving and a rotating one) forwards on one side of
// the centre and mirrored on the other.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {
class RectTransform;
}
namespace TransitionalObjects {
class TransitionalObject;
}

namespace OrvendaFramework {

class CharacterCarousel;

class CarouselElement : public engine::Cloneable<CarouselElement>,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IPointerClickHandler {
public:
    CarouselElement() = default;
    CarouselElement(const CarouselElement&) = default;

    engine::RectTransform* rectTransform = nullptr;
    CharacterCarousel* carousel = nullptr;
    // transitions[0] moving, transitions[1] rotating.
    TransitionalObjects::TransitionalObject* transition = nullptr;
    bool flipped = false;
    int index = 0;

    void Start() override;
    virtual void Initialise(CharacterCarousel& owner, int i);
    // p: 0 entering, 1 centred, 2 leaving.
    void UpdatePosition(float p, float edge);
    void Flip();

    void OnBeginDrag(engine::PointerEventData&) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    float Width() const;
};

class CharacterCarousel : public engine::Component {
public:
    std::vector<CarouselElement*> elements;
    CarouselElement* elementTemplate = nullptr;
    int screensToSpawn = 10;
    float currentPosition = 0.0f;
    float offsetBetweenElements = 0.5f;
    float edgeWidth = 25.0f;
    float brakingTime = 0.5f;
    float minSpeedThreshold = 0.01f;
    float snappingPercentage = 0.025f;
    float jumpingTime = 0.2f;
    float jumpingAccelerationTime = 0.05f;
    float velocity = 0.0f;
    float releaseVelocity = 0.0f;
    float brakingProgress = 0.0f;
    float jumpTarget = -1.0f;
    float jumpSpeed = 0.0f, jumpMaxSpeed = 0.0f, jumpAcceleration = 0.0f;
    bool snapped = false;
    bool dragging = false;

    void Start() override;
    void Update() override;
    // Glides to element i (ignored while dragging).
    void JumpToView(int i);
    void OnDragStart();
    void OnDragEnd(float releaseVelocityValue);
    int currentScreenIndex() const;
    CarouselElement* currentScreen() const;
    float maxPosition() const;
};

}  // namespace OrvendaFramework
