#pragma once
// The pick-ups in the world: each active pick-up of the item database gets an object of its
// own, copied from a template: a small box under the physics world's gravity that lands on the
// terrain, showing the block or the item's picture. The pick-up's position follows the box, so
// the database's proximity test measures where it lies; a collected pick-up leaves the physics
// and flies into the player while its collection runs. One object per slot of the pick-ups'
// pool, kept (hidden) for the slot's next life. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Kestrovan {

class Item;

class PickUpViews : public engine::Component {
public:
    static inline PickUpViews* Instance = nullptr;
    // Side of a pick-up's box and of the block it shows, in blocks.
    static constexpr float Size = 0.25f;
    // Degrees per second a lying pick-up's picture turns about the up axis.
    static constexpr float SpinSpeed = 90.0f;

    // Scene value: a template from CreateTemplate.
    engine::GameObject* pickUpTemplate = nullptr;

    // The box (collider and body) with the view as its child ("View": mesh filter and renderer,
    // sprite renderer, block renderer), on the Default layer, which neither the camera ray nor
    // the block placing tests.
    static engine::GameObject& CreateTemplate();

    // Objects shown now (tests, the report).
    std::int32_t Shown() const;
    // The object of a pool slot; none before its first life.
    engine::GameObject* ObjectOf(std::int32_t poolIndex) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct View {
        engine::GameObject* object = nullptr;
        std::uint32_t life = 0;
        bool shown = false;
        bool collecting = false;
        engine::Vector3 collectFrom{0.0f};
    };
    void Show(View& view, Item& item);
    void Hide(View& view);
    void Fly(View& view, const Item& item);

    std::vector<View> views;
};

}  // namespace Kestrovan
