/*
 * Holds the five armour cells and finds the cell and the stack that belong to an ArmourType. Awake
 * gives each cell the scene left null a model from ownCells, so it has to run before CellOf can
 * count on them. GetData goes through CellOf and reads the item attached there.
 */
#include "screens/PlayerScreen.h"

#include "engine/core/GameObject.h"
#include "screens/GameScreenLink.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryUIItem.h"

namespace Kestrovan::Screens {

PlayerScreen::~PlayerScreen() {
    if (Instance == this) Instance = nullptr;
}

void PlayerScreen::Awake() {
    Instance = this;
    // Both lists and ownCells share one index. With chestPiece null, for example, index 3 gives
    // ownCells[3] the kind ChestPiece and points chestPiece at it.
    ItemCell** cells[] = {&helmet, &legs, &boots, &chestPiece, &hands};
    constexpr InventorySlotKind kinds[] = {InventorySlotKind::Helmet, InventorySlotKind::Legs,
                                           InventorySlotKind::Boots, InventorySlotKind::ChestPiece,
                                           InventorySlotKind::Hands};
    for (std::size_t i = 0; i < ownCells.size(); ++i) {
        if (*cells[i] != nullptr) continue;
        ownCells[i].inventoryType = kinds[i];
        *cells[i] = &ownCells[i];
    }
    gameObject().SetActive(false);
}

void PlayerScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerScreen::Show() {
    gameObject().SetActive(true);
}

void PlayerScreen::Hide() {
    gameObject().SetActive(false);
}

void PlayerScreen::ClickedCloseButton() {
    // In the game there is no main menu to go back to: the close ends the open screen.
    GameScreenLink::CloseScreens();
}

ItemCell* PlayerScreen::CellOf(ArmourType type) const {
    switch (type) {
        case ArmourType::Helmet:
            return helmet;
        case ArmourType::Legs:
            return legs;
        case ArmourType::Boots:
            return boots;
        case ArmourType::ChestPiece:
            return chestPiece;
        case ArmourType::Gloves:
            return hands;
        default:
            return nullptr;
    }
}

ItemStack PlayerScreen::GetData(ArmourType type) const {
    const ItemCell* cell = CellOf(type);
    // An attached child is required before InventoryUIItem::In, whose result is dereferenced
    // directly.
    if (cell == nullptr || cell->attachedChild == nullptr) return {};
    return InventoryUIItem::In(*cell)->data();
}

}  // namespace Kestrovan::Screens
