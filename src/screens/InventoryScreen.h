#pragma once
// The player's main inventory as a scrolled grid: a row of category tabs, and under the selected
// tab one heading per item group followed by rows of cells (9 a row), each filled cell holding
// the icon of one stack. The first tab shows every item; each further tab one category. Every
// stack remembers its cell per view (ItemData::gridIndex: 0 all items, g per group) and that is
// saved, so the arrangement survives rebuilds and restarts. The armour panel stands on its left.
// Owns the entry pool and the icons of every item window (IconView, over the pool). Cells and headings are
// pooled: a rebuild hands out the same objects in the same order. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "blocks/ItemCategory.h"
#include "blocks/ItemGroup.h"
#include "engine/core/Component.h"
#include "screens/GameLayout.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Image;
}  // namespace engine

namespace Kestrovan {
class Item;
}  // namespace Kestrovan

namespace Kestrovan::Screens {

class CellView;
class InventoryEntries;
class InventoryUIItem;

class InventoryScreen : public engine::Cloneable<InventoryScreen> {
public:
    static inline InventoryScreen* Instance = nullptr;

    std::vector<ItemCategory> tabCategories;
    int itemSlotColumnCount = InventoryLayout::Columns;
    int itemSlotMinRows = InventoryLayout::MinRows;
    int selectedTab = -1;
    // Laid out beside a chest or furnace window.
    bool windowBeside = false;

    InventoryScreen() = default;
    InventoryScreen(const InventoryScreen&) = default;

    // The screen's tree under `parent` (a full-screen rectangle), hidden; `dragging` is where
    // dragged icons move (above every window).
    static InventoryScreen& Build(engine::GameObject& parent, engine::GameObject& dragging);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    bool IsShown() const;
    void ClickedCloseButton();
    // Selects a tab and rebuilds its view.
    void ClickedTab(int tab);
    // An entry from the shared pool with its icon.
    InventoryUIItem* GetIconFromPool();
    // The first free cell of the view, adding a row when every cell is full.
    int GetEmptyGridIndex();
    // Adds a collected pick-up: experience to the player only, anything else to the inventory.
    void PickUpItem(const Item& item);
    // Tops up partial stacks from other stacks of the same content.
    void CombineExcessItems();
    void Layout(int width, int height);

    // The view's cells in use (cell n is gridIndex n), for tests and the layout checks.
    int CellsInUse() const { return cellsInUse; }
    CellView* CellAt(int n) const;
    int HeadingsInUse() const { return headingsInUse; }
    int RowsInUse() const { return rowsInUse; }
    engine::GameObject* TabObject(int tab) const {
        return tab >= 0 && tab < tabsInUse ? tabs[static_cast<std::size_t>(tab)].object : nullptr;
    }
    engine::GameObject* HeadingObject(int h) const {
        return h >= 0 && h < headingsInUse ? headings[static_cast<std::size_t>(h)].object : nullptr;
    }
    engine::GameObject* PanelObject() const { return panel; }

private:
    struct Heading {
        engine::GameObject* object = nullptr;
        engine::Text* label = nullptr;
    };
    // The list from the top: a heading, or a row of cells from firstCell.
    struct Line {
        bool heading = false;
        int headingIndex = 0;
        int firstCell = 0;
    };
    void BuildTabs();
    void ReturnMainIcons();
    void AddHeading(ItemGroup group);
    // A row of cells for the group, at the end of the heading's rows.
    void AddRow(ItemGroup group, int headingIndex);
    void PlaceItem(std::size_t index, bool allItems);
    void PlaceLines();
    void PlaceArmourCells();
    bool CellFree(int n) const;
    int CellLimit() const;

    engine::GameObject* panel = nullptr;
    engine::RectTransform* panelRect = nullptr;
    engine::RectTransform* closeRect = nullptr;
    engine::RectTransform* tabParent = nullptr;
    engine::RectTransform* listRect = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* armourPanel = nullptr;
    engine::RectTransform* armourRect = nullptr;
    engine::GameObject* parking = nullptr;
    // The shared pool of entries, made and installed when none is (shared by a copy).
    std::shared_ptr<InventoryEntries> ownPool;
    std::vector<CellView*> armourCells;
    std::vector<CellView*> cells;
    std::vector<Heading> headings;
    std::vector<Line> lines;
    struct Tab {
        engine::GameObject* object = nullptr;
        engine::Image* backing = nullptr;
        engine::Text* label = nullptr;
    };
    std::vector<Tab> tabs;
    int cellsInUse = 0;
    int headingsInUse = 0;
    int rowsInUse = 0;
    int tabsInUse = 0;
    InventoryLayout layout;
    int laidOutWidth = 0;
    int laidOutHeight = 0;
};

}  // namespace Kestrovan::Screens
