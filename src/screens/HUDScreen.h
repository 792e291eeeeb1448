#pragma once
// The play-time overlay: the quick bar (cells, selector) along the bottom, the health, armour,
// hunger and oxygen bars above it, and the holder the mini-map draws into, top right. The item
// in the selected quick-bar cell is the one the player holds. Built by Build under the game's
// canvas and laid out from LayoutHud for the window size (again when the window changes).
// Main thread only.
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "items/ItemData.h"
#include "player/PlayerServices.h"
#include "screens/GameLayout.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace OrvendaFramework {
class IconProgressBar;
}
namespace TransitionalObjects {
class TransitionalObject;
}

namespace Kestrovan {
class BlockRef;
class ItemCell;
}  // namespace Kestrovan

namespace Kestrovan::Screens {

class CellView;

class HUDScreen : public engine::Cloneable<HUDScreen> {
public:
    static inline HUDScreen* Instance = nullptr;

    TransitionalObjects::TransitionalObject* mainTransition = nullptr;
    OrvendaFramework::IconProgressBar* healthBar = nullptr;
    OrvendaFramework::IconProgressBar* armourBar = nullptr;
    OrvendaFramework::IconProgressBar* hungerBar = nullptr;
    OrvendaFramework::IconProgressBar* oxygenBar = nullptr;
    std::array<engine::RectTransform*, QuickBarCells> cellRects{};
    std::array<CellView*, QuickBarCells> quickbarSlots{};
    float gridItemsScale = 0.75f;
    int selectedObject = 0;
    engine::RectTransform* selector = nullptr;
    // The mini-map's place: whatever it puts under this object is drawn there, above the world.
    engine::RectTransform* mapHolder = nullptr;
    // Faded out while a screen is open (the screen manager drives it).
    TransitionalObjects::TransitionalObject* crosshair = nullptr;
    std::array<const char*, QuickBarCells> quickbarKeyNames{"1", "2", "3", "4", "5", "6", "7", "8"};

    HUDScreen() = default;
    HUDScreen(const HUDScreen&) = default;

    // The HUD's tree under `parent` (a full-screen rectangle of the canvas), laid out for the
    // window now.
    static HUDScreen& Build(engine::GameObject& parent);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    // One bar's value as a share of the bar (0..1; outside is clamped).
    void SetBar(HudBar bar, float fraction);
    // The stack in the selected cell; none for an empty cell.
    ItemStack GetCurrentItem() const;
    // The player's tool from the selected cell (bare hands for an empty one); nothing before the
    // player has spawned.
    void CheckForTools();
    // The icon of quick-bar stack `index` in its cell.
    void CreateUIItem(int index);
    // An icon was dropped on a quick-bar cell: on the selected one the held tool follows at once.
    void DropOnQuickbar(const ItemCell& cell);
    bool IsGridItemOnQuickBar(const ItemCell& cell) const;
    // Puts the held item at target (a right-click): a block item places its block and uses one,
    // a bucket of water pours a source and empties, seeds are sown. Nothing when nothing is held
    // or the block layer refuses the cell.
    void PlaceBlock(const BlockRef& target);
    // The HUD's own close button: with nothing open it toggles the options, as Escape does.
    void ClickedCloseButton();
    // Places every element for a window of this size.
    void Layout(int width, int height);
    // A quick-bar cell's side at the current size.
    float CellSize() const;

private:
    void MoveSelector();
    int laidOutWidth = 0;
    int laidOutHeight = 0;
    engine::RectTransform* crosshairRect = nullptr;
    engine::RectTransform* closeRect = nullptr;
    std::array<engine::RectTransform*, 4> barRects{};
};

}  // namespace Kestrovan::Screens
