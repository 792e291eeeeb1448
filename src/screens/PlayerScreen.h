#pragma once
// The armour panel beside the inventory: the five cells of what the player wears, shown with the
// inventory. The armour layer asks it what a cell holds. Game scene only. Main thread only.
#include <array>

#include "engine/core/Component.h"
#include "items/ItemData.h"
#include "items/ItemEnums.h"
#include "screens/DropGridItem.h"

namespace Kestrovan::Screens {

class PlayerScreen : public engine::Component {
public:
    static inline PlayerScreen* Instance = nullptr;

    ItemCell* helmet = nullptr;
    ItemCell* legs = nullptr;
    ItemCell* boots = nullptr;
    ItemCell* chestPiece = nullptr;
    ItemCell* hands = nullptr;
    // The cells' models, used where the scene gives no cells of its own.
    std::array<DropGridItem, 5> ownCells{};

    ~PlayerScreen() override;
    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    // Closes the game's open screen (the inventory it stands beside).
    void ClickedCloseButton();
    // The stack in the cell of that armour type; none for a type without a cell or an empty one.
    ItemStack GetData(ArmourType type) const;
    // The cell of that armour type (hands for gloves); null for the others.
    ItemCell* CellOf(ArmourType type) const;
};

}  // namespace Kestrovan::Screens
