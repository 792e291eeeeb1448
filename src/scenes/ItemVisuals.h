#pragma once
// The items seen in the world, put together for the main scene: the crack overlay of a block
// being dug (six crack pictures just outside its faces, from the generated crack_0..crack_9),
// the pick-ups that fall and are collected (PickUpViews) and the item in the player's hand
// (HeldItemView, under the player template's camera). The component hands the durability
// manager its overlay and the block views their item pictures and their way back to the pool
// once the item managers exist; it clears what it set when it goes.
#include "engine/core/Component.h"

namespace Kestrovan {

class Player;

class ItemVisuals : public engine::Component {
public:
    engine::GameObject* crackTemplate = nullptr;

    // Creates the objects and the component; after the item service, under the player template.
    static ItemVisuals& Build(Player& playerTemplate);
    // The overlay: a BlockDamageEffect over six sprite renderers, one a face.
    static engine::GameObject& CreateCrackTemplate();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Kestrovan
