#pragma once
// What the player holds, seen in the lower right of its view: the block of the selected
// quick-bar stack as a small cube, any other item as its picture, nothing for an empty hand;
// a press of the primary button swings it, and the swing repeats while the button stays down.
// It sits under the player's camera and follows the player's items (PlayerItems) on its
// object; only the local player's view shows it. Main thread only.
#include <cstdint>

#include "blocks/BlockType.h"
#include "blocks/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Kestrovan {

class BlockRenderer;
class Player;
class PlayerItems;

class HeldItemView : public engine::Cloneable<HeldItemView> {
public:
    // Seconds of one swing.
    static constexpr float SwingTime = 0.3f;
    // Where the hand holds things, under the camera.
    static inline const engine::Vector3 RestPosition{0.42f, -0.36f, 0.72f};

    // The anchor the held objects hang under (it moves and turns for the swing), the block
    // view and the picture view. Scene values, set by Create.
    engine::Transform* toolPosition = nullptr;
    engine::GameObject* heldBlock = nullptr;
    engine::GameObject* heldPicture = nullptr;

    HeldItemView() = default;
    HeldItemView(const HeldItemView&) = default;

    // The anchor and its two views under the camera, on the "CarriedItem" layer, and the view
    // on the camera's object.
    static HeldItemView& Create(engine::Transform& camera);

    // What is shown now (tests).
    ItemType ShownType() const { return shownType; }
    BlockType ShownBlock() const { return shownBlock; }
    bool Swinging() const { return swingTime >= 0.0f; }

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Refresh();
    void Swing(float dt);

    Player* player = nullptr;
    PlayerItems* items = nullptr;
    ItemType shownType = ItemType::None;
    BlockType shownBlock = BlockType::Uncalculated;
    const void* shownStack = nullptr;
    // Seconds into the running swing; -1 while none runs.
    float swingTime = -1.0f;
};

}  // namespace Kestrovan
