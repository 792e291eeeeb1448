/*
 * Builds and runs the grid view of the player's stacks, in which pooled entries and cells are
 * matched anew on each rebuild. Show counts the categories into tabs, then goes through
 * ClickedTab, which returns the old icons, hands out headings and rows from the start, and
 * attaches one entry per visible stack. The order of headings and rows is kept in `lines`;
 * PlaceLines alone turns it into positions, so code that adds rows has to call it afterwards. The
 * in-use counters separate live pooled objects from spare ones. Layout moves what exists and
 * creates nothing, so it can run on a resize without touching the items.
 */
#include "screens/InventoryScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"
#include "items/crafting/Crafting.h"
#include "screens/CellView.h"
#include "screens/IconView.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryUIItem.h"
#include "screens/ScreenArt.h"
#include "screens/ScreenElements.h"
#include "screens/UIManager.h"

namespace Kestrovan::Screens {
namespace {

// Wheel steps scroll by this share of a row.
constexpr float WheelRows = 0.5f;

// A rectangle in the list's content, which is anchored at the list's top left.
void PlaceInList(engine::RectTransform& rect, float x, float top, float width, float height) {
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({width, height});
    // With anchor and pivot both at the top left, y grows upwards, so a distance down from the top
    // is negated: top 70 becomes y -70.
    rect.SetAnchoredPosition({x, -top});
}

engine::Text& Label(engine::GameObject& parent, std::string_view text, int size, engine::TextAnchor anchor) {
    auto& object = engine::GameObject::Create("Label", &parent.transform());
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The anchors stretch over the parent, so this delta makes the label eight units narrower than
    // whatever it lies in.
    rect.SetSizeDelta({-8.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(anchor);
    // The label covers its parent, which for a tab carries the button, so it must not take the
    // pointer itself.
    label.raycastTarget = false;
    label.SetColor({0.16f, 0.16f, 0.18f, 1.0f});
    return label;
}

// Decides which stacks get a cell. ClickedTab uses it both to collect the groups and to place the
// items, so a heading is not opened for a group whose stacks are all filtered out.
bool Shown(const ItemStack& stack) {
    return stack != nullptr && !stack->isEquipedArmour && stack->type != ItemType::None;
}

std::string GroupTitle(ItemGroup group) {
    return group == ItemGroup::None ? std::string("Items") : std::string(ItemGroupName(group));
}

std::string TabTitle(ItemCategory category) {
    return category == ItemCategory::None ? std::string("All") : std::string(ItemCategoryName(category));
}

}  // namespace

// Creates the whole tree once. Tabs, headings and list cells are absent at this point; they are
// made on demand by BuildTabs, AddHeading and AddRow and then reused.
InventoryScreen& InventoryScreen::Build(engine::GameObject& parent, engine::GameObject& dragging) {
    auto& root = engine::GameObject::Create("Inventory Screen", &parent.transform());
    auto& rootRect = engine::RectTransform::Of(root);
    rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect.SetSizeDelta({0.0f, 0.0f});
    rootRect.SetAnchoredPosition({0.0f, 0.0f});
    auto& screen = root.AddComponent<InventoryScreen>();

    // Released icons wait here, hidden.
    screen.parking = &engine::GameObject::Create("Icon Parking", &parent.transform());
    screen.parking->SetActive(false);
    // These statics are shared by all icons and stay set until OnDestroy clears them.
    IconView::iconParking = screen.parking;
    IconView::iconDragging = &dragging;

    screen.armourPanel = &Element("Armour Panel", root).gameObject();
    screen.armourRect = &engine::RectTransform::Of(*screen.armourPanel);
    screen.armourPanel->AddComponent<engine::Image>().SetSprite(ScreenArt::Get("panel"));
    // The order matters: Layout puts the cell at position i of this list at
    // `layout.armourCells[i]`.
    constexpr InventorySlotKind armourKinds[] = {InventorySlotKind::Helmet, InventorySlotKind::ChestPiece,
                                                 InventorySlotKind::Legs, InventorySlotKind::Boots};
    for (InventorySlotKind kind : armourKinds) {
        auto& cell = Element("Armour Cell", root);
        cell.gameObject().AddComponent<engine::Image>().SetSprite(ScreenArt::Get("slot"));
        auto& view = cell.gameObject().AddComponent<CellView>();
        view.cell->inventoryType = kind;
        screen.armourCells.push_back(&view);
    }

    auto& panel = Element("Inventory Panel", root);
    screen.panel = &panel.gameObject();
    screen.panelRect = &panel;
    panel.gameObject().AddComponent<engine::Image>().SetSprite(ScreenArt::Get("panel"));
    screen.tabParent = &Element("Tabs", *screen.panel);
    // Stretched exactly over the panel, so a rectangle in the panel's frame is also right for a
    // child of this object. Layout relies on that when it places the tabs.
    screen.tabParent->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    screen.tabParent->SetSizeDelta({0.0f, 0.0f});
    screen.tabParent->SetAnchoredPosition({0.0f, 0.0f});
    screen.listRect = &Element("List", *screen.panel);
    screen.listRect->gameObject().AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.12f});
    screen.listRect->gameObject().AddComponent<engine::Mask>().showMaskGraphic = true;
    screen.content = &Element("Content", screen.listRect->gameObject());
    screen.scroll = &screen.listRect->gameObject().AddComponent<engine::ScrollRect>();
    screen.scroll->content = screen.content;
    screen.scroll->horizontal = false;

    screen.closeRect = &Element("Close Button", *screen.panel);
    screen.closeRect->gameObject().AddComponent<engine::Image>().SetSprite(ScreenArt::Get("close"));
    // The capture refers to the component itself, not to a local of Build, so the handler stays
    // valid for as long as the component lives.
    screen.closeRect->gameObject().AddComponent<engine::Button>().onClick.AddListener(
        [&screen] { screen.ClickedCloseButton(); });

    // Runs last because it dereferences the rectangles and the scroll view assigned above.
    screen.Layout(engine::Screen::width, engine::Screen::height);
    root.SetActive(false);
    return screen;
}

// A pool that is already installed is used as it is, and `ownPool` then stays null. Otherwise this
// screen makes one and holds a share in it.
void InventoryScreen::Awake() {
    Instance = this;
    if (StackViewPool::Current == nullptr) {
        ownPool = std::make_shared<InventoryEntries>();
        StackViewPool::Current = ownPool.get();
    }
}

// Instance is cleared only while it still names this screen, so a screen that has since taken its
// place stays registered. The icons are forgotten before the pool share is dropped, since they
// belong to the pool's entries.
void InventoryScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    IconView::ForgetAll();
    IconView::iconParking = nullptr;
    IconView::iconDragging = nullptr;
    ownPool.reset();
}

void InventoryScreen::Update() {
    if (engine::Screen::width != laidOutWidth || engine::Screen::height != laidOutHeight)
        Layout(engine::Screen::width, engine::Screen::height);
}

// Computes all rectangles for the given size and applies them. The stored size is what Update
// compares with each frame, so the work is repeated only after a change. Before any tab or row
// exists the loops have nothing to do.
void InventoryScreen::Layout(int width, int height) {
    laidOutWidth = width;
    laidOutHeight = height;
    layout = LayoutInventory(width, height, windowBeside);
    // The panel's children are placed in its own frame.
    const engine::Vector2 origin{layout.panel.x, layout.panel.y};
    // Turns a screen rectangle into one relative to the panel: with the panel at x 300, a button
    // at x 700 lands at 400. The armour panel and its cells hang from the root, so they are placed
    // without it.
    const auto local = [&origin](engine::Rect r) {
        r.x -= origin.x;
        r.y -= origin.y;
        return r;
    };
    Place(*panelRect, layout.panel);
    Place(*armourRect, layout.armourPanel);
    Place(*closeRect, local(layout.closeButton));
    Place(*listRect, local(layout.list));
    for (std::size_t i = 0; i < armourCells.size(); ++i)
        Place(engine::RectTransform::Of(armourCells[i]->gameObject()), layout.armourCells[i]);
    // One wheel step moves half a row: a row height of 48 gives 24.
    scroll->scrollSensitivity = layout.rowHeight * WheelRows;
    for (int i = 0; i < tabsInUse; ++i) {
        engine::Rect tab = local(layout.firstTab);
        tab.x += static_cast<float>(i) * layout.tabPitch;
        Place(engine::RectTransform::Of(*tabs[static_cast<std::size_t>(i)].object), tab);
    }
    PlaceLines();
}

bool InventoryScreen::IsShown() const {
    return gameObject().activeSelf();
}

// The UI state is read here and nowhere else, so it must be set before this call for the window to
// stand beside a chest or furnace. BuildTabs has to precede ClickedTab, which looks up the
// category by tab index. The first showing has `selectedTab` at -1 and opens tab 0.
void InventoryScreen::Show() {
    const bool beside =
        UIManager::Instance != nullptr && (UIManager::Instance->state == ScreenKind::ChestInventory ||
                                           UIManager::Instance->state == ScreenKind::Smelting);
    gameObject().SetActive(true);
    if (beside != windowBeside || laidOutWidth != engine::Screen::width) {
        windowBeside = beside;
        Layout(engine::Screen::width, engine::Screen::height);
    }
    BuildTabs();
    ClickedTab(selectedTab < 0 ? 0 : selectedTab);
}

void InventoryScreen::Hide() {
    // An icon carried when the screen goes returns to its cell.
    IconView::CancelCarry();
    // `selectedTab` is left alone, so the next Show returns to the same tab index.
    gameObject().SetActive(false);
}

void InventoryScreen::ClickedCloseButton() {
    if (UIManager::Instance != nullptr) UIManager::Instance->CloseGUI(true);
}

// Lists the categories in the order the inventory first mentions them: stacks of A, B, A give the
// tabs All, A, B. None is already taken by the first tab, so stacks without a category add no tab
// of their own.
void InventoryScreen::BuildTabs() {
    tabCategories.assign(1, ItemCategory::None);
    if (const ItemDatabase* database = ItemDatabase::Instance)
        for (const ItemStack& stack : database->inventory) {
            if (stack == nullptr || stack->isEquipedArmour) continue;
            const ItemCategory category = stack->superGroup();
            if (std::find(tabCategories.begin(), tabCategories.end(), category) == tabCategories.end())
                tabCategories.push_back(category);
        }
    tabsInUse = static_cast<int>(tabCategories.size());
    for (int i = 0; i < tabsInUse; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (k >= tabs.size()) {
            auto& rect = Element("Tab", tabParent->gameObject());
            Tab tab;
            tab.object = &rect.gameObject();
            tab.backing = &tab.object->AddComponent<engine::Image>();
            tab.label = &Label(*tab.object, "", 13, engine::TextAnchor::MiddleCenter);
            // The index is captured by value. A tab object keeps its index for life while its
            // category may change with each rebuild, so the listener never needs replacing.
            tab.object->AddComponent<engine::Button>().onClick.AddListener([this, i] { ClickedTab(i); });
            tabs.push_back(tab);
        }
        tabs[k].object->SetActive(true);
        tabs[k].label->SetText(TabTitle(tabCategories[k]));
    }
    for (std::size_t k = static_cast<std::size_t>(tabsInUse); k < tabs.size(); ++k)
        tabs[k].object->SetActive(false);
    // Positions the tabs just made or shown again, using the size of the last layout.
    Layout(laidOutWidth, laidOutHeight);
}

// Detaches the entries of the main grid and gives them back to the pool; entries of other slot
// kinds, such as the quick bar, stay. The links from stack and cell are cleared only if they still
// point at this entry, so a stack now shown by another entry keeps that one. Entries are returned
// during the walk, which ForEachInUse has to allow.
void InventoryScreen::ReturnMainIcons() {
    InventoryEntries* pool = InventoryEntries::Instance();
    if (pool == nullptr) return;
    pool->ForEachInUse([pool](InventoryUIItem& entry) {
        if (entry.inventoryType != InventorySlotKind::Main) return;
        if (ItemStack stack = entry.data(); stack != nullptr && stack->visuals == &entry)
            stack->visuals = nullptr;
        if (entry.originalParent != nullptr && entry.originalParent->attachedChild == &entry)
            entry.originalParent->attachedChild = nullptr;
        entry.originalParent = nullptr;
        pool->Return(entry);
    });
}

// Rebuilds the whole view, also when the selected tab is passed again, which is how PickUpItem
// refreshes it. A carried icon is put back first, so that it is in its cell when the icons are
// collected.
void InventoryScreen::ClickedTab(int tab) {
    IconView::CancelCarry();
    if (Crafting* crafting = Crafting::Instance) {
        // The crafted product's entry goes back to the pool, not out of existence.
        if (auto* output = static_cast<InventoryUIItem*>(crafting->outputItem)) {
            if (InventoryEntries::Instance() != nullptr) InventoryEntries::Instance()->Return(*output);
            crafting->outputItem = nullptr;
        }
        crafting->ItemDropped(-1);
    }
    // A tab beyond those rebuilt keeps its category where it still has one, else the first.
    if (tab < 0 || tab >= static_cast<int>(tabCategories.size())) tab = 0;
    selectedTab = tab;
    for (int i = 0; i < tabsInUse; ++i)
        tabs[static_cast<std::size_t>(i)].backing->SetSprite(
            ScreenArt::Get(i == tab ? "tab_selected" : "tab"));

    // Cells and headings are handed out again in order; only those left over are hidden after.
    const int previousCells = cellsInUse, previousHeadings = headingsInUse;
    cellsInUse = headingsInUse = rowsInUse = 0;
    lines.clear();
    // Comes before any item is placed, so the entries freed here can serve the new view.
    ReturnMainIcons();

    const ItemDatabase* database = ItemDatabase::Instance;
    std::vector<ItemGroup> groups;
    const bool allItems = tab == 0;
    if (allItems) {
        groups.push_back(ItemGroup::None);
    } else if (database != nullptr) {
        const ItemCategory category = tabCategories[static_cast<std::size_t>(tab)];
        for (const ItemStack& stack : database->inventory)
            if (Shown(stack) && stack->superGroup() == category &&
                std::find(groups.begin(), groups.end(), stack->group) == groups.end())
                groups.push_back(stack->group);
    }
    // Without a database or a visible stack there is still one heading with the minimum rows, so
    // the view is never blank.
    if (groups.empty()) groups.push_back(ItemGroup::None);

    // Each group is finished before the next begins, because rows are added under the newest
    // heading. Cell numbers run on through the groups and do not restart at a heading.
    for (ItemGroup group : groups) {
        AddHeading(group);
        for (int r = 0; r < itemSlotMinRows; ++r) AddRow(group, headingsInUse - 1);
        if (database == nullptr) continue;
        for (std::size_t k = 0; k < database->inventory.size(); ++k) {
            const ItemStack& stack = database->inventory[k];
            if (Shown(stack) && (allItems || stack->group == group)) PlaceItem(k, allItems);
        }
    }
    for (int n = cellsInUse; n < previousCells; ++n)
        cells[static_cast<std::size_t>(n)]->gameObject().SetActive(false);
    for (int h = headingsInUse; h < previousHeadings; ++h)
        headings[static_cast<std::size_t>(h)].object->SetActive(false);
    // Once for the whole rebuild, as adding headings and rows only records them. The list then
    // jumps back to its top.
    PlaceLines();
    scroll->SetVerticalNormalizedPosition(1.0f);
}

void InventoryScreen::AddHeading(ItemGroup group) {
    const auto h = static_cast<std::size_t>(headingsInUse);
    if (h >= headings.size()) {
        auto& rect = Element("Heading", content->gameObject());
        Heading heading;
        heading.object = &rect.gameObject();
        heading.label = &Label(*heading.object, "", 14, engine::TextAnchor::MiddleLeft);
        headings.push_back(heading);
    }
    if (!headings[h].object->activeSelf()) headings[h].object->SetActive(true);
    headings[h].label->SetText(GroupTitle(group));
    lines.push_back({true, headingsInUse, 0});
    ++headingsInUse;
}

// Adds one row of cells and marks them free. Cell numbers follow the order of creation, not the
// position on screen: with 27 cells under two headings, a row added to the first gets cells 27 to
// 35 although it stands above the second heading's rows.
void InventoryScreen::AddRow(ItemGroup group, int headingIndex) {
    // After the heading's last line.
    auto at = lines.end();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (it->heading && it->headingIndex == headingIndex) {
            at = it + 1;
            while (at != lines.end() && !at->heading) ++at;
            break;
        }
    // The row's first cell number is stored before the loop below advances `cellsInUse`.
    lines.insert(at, {false, headingIndex, cellsInUse});
    for (int c = 0; c < itemSlotColumnCount; ++c) {
        const auto n = static_cast<std::size_t>(cellsInUse);
        if (n >= cells.size()) {
            auto& rect = Element("Cell", content->gameObject());
            rect.gameObject().AddComponent<engine::Image>().SetSprite(ScreenArt::Get("slot"));
            cells.push_back(&rect.gameObject().AddComponent<CellView>());
        }
        CellView& cell = *cells[n];
        if (!cell.gameObject().activeSelf()) cell.gameObject().SetActive(true);
        cell.cell->inventoryType = InventorySlotKind::Main;
        cell.cell->groupIndex = static_cast<std::int32_t>(group);
        cell.cell->gridIndex = cellsInUse;
        // Reused cells may still name an entry from an earlier view; CellFree reads this field, so
        // it has to be cleared.
        cell.cell->attachedChild = nullptr;
        ++cellsInUse;
    }
    ++rowsInUse;
}

// With 9 columns, a size of 40 needs 5 rows, plus one makes 6, so the limit is 54. A size of 0
// counts as 1 and gives 18.
int InventoryScreen::CellLimit() const {
    // Room for the whole inventory in whole rows, and a row more to arrange them in.
    const int size = ItemDatabase::Instance != nullptr ? ItemDatabase::Instance->tables.maxInventorySize : 0;
    const int rows = (std::max(size, 1) + itemSlotColumnCount - 1) / itemSlotColumnCount + 1;
    return rows * itemSlotColumnCount;
}

bool InventoryScreen::CellFree(int n) const {
    return cells[static_cast<std::size_t>(n)]->cell->attachedChild == nullptr;
}

// Gives stack `k` an entry and a cell in the current view. The caller has already checked the
// stack with Shown, so it is dereferenced directly. ClickedTab must have added the heading first,
// since new rows go under the latest one.
void InventoryScreen::PlaceItem(std::size_t k, bool allItems) {
    ItemDatabase* database = ItemDatabase::Instance;
    InventoryUIItem* entry = GetIconFromPool();
    if (database == nullptr || entry == nullptr) return;
    ItemData& item = *database->inventory[k];
    entry->groupIndex = static_cast<std::int32_t>(item.group);
    // Selects which remembered cell applies: 0 for the tab with all items, else the group's
    // number.
    const std::int32_t view = allItems ? 0 : static_cast<std::int32_t>(item.group);
    const auto v = static_cast<std::size_t>(view);
    std::int32_t preferred = 0;
    if (item.gridIndex.size() > v) {
        // A remembered cell beyond any the inventory can need is a corrupt one: forget it.
        if (item.gridIndex[v] >= CellLimit()) item.gridIndex[v] = -1;
        if (item.gridIndex[v] < 0) item.gridIndex[v] = database->GetFreeVisualIndex(view);
        preferred = item.gridIndex[v];
    } else {
        preferred = database->GetFreeVisualIndex(view);
    }
    while (item.gridIndex.size() <= v) item.gridIndex.push_back(-1);
    item.visuals = entry;
    entry->Reset(preferred, static_cast<std::int32_t>(k), view);
    entry->UpdateCountLabel(item.count);

    // A reference into the stack's own list, so every adjustment below is also what the stack
    // remembers. The list must not grow after this point; the padding with -1 is therefore done
    // above. For example, {4} viewed as group 3 becomes {4, -1, -1, -1}, and the last value is
    // then settled here.
    std::int32_t& target = item.gridIndex[v];
    const int heading = headingsInUse - 1;
    const auto group = static_cast<ItemGroup>(entry->groupIndex);
    if (allItems) {
        if (target < 0) target = preferred;
        while (target >= cellsInUse) AddRow(ItemGroup::None, heading);
    } else if (target < 0) {
        target = -1;
        for (int n = 0; n < cellsInUse && target < 0; ++n)
            if (CellFree(n)) target = n;
        if (target < 0) {
            // Set before the row is added: the old count is the number of the new row's first
            // cell.
            target = cellsInUse;
            AddRow(group, heading);
        }
    } else {
        while (target >= cellsInUse) AddRow(group, heading);
    }
    // Two stacks remembering one cell (an old save): the later one takes the next free cell.
    while (!CellFree(target)) {
        ++target;
        if (target >= cellsInUse) AddRow(allItems ? ItemGroup::None : group, heading);
    }
    entry->AttachTo(*cells[static_cast<std::size_t>(target)]->cell, false, false);
}

// Walks `lines` from the top and adds up heights. With a heading of 20 and two rows of 50, the
// tops are 0, 20 and 70, and the content is 120 high unless the list is higher.
void InventoryScreen::PlaceLines() {
    if (content == nullptr) return;
    float top = 0.0f;
    for (const Line& line : lines) {
        if (line.heading) {
            PlaceInList(
                engine::RectTransform::Of(*headings[static_cast<std::size_t>(line.headingIndex)].object),
                0.0f, top, layout.list.width, layout.headingHeight);
            top += layout.headingHeight;
            continue;
        }
        for (int c = 0; c < itemSlotColumnCount; ++c) {
            const auto n = static_cast<std::size_t>(line.firstCell + c);
            if (n >= cells.size()) break;
            PlaceInList(engine::RectTransform::Of(cells[n]->gameObject()),
                        static_cast<float>(c) * layout.cellPitch, top, layout.cellSize, layout.cellSize);
        }
        top += layout.rowHeight;
    }
    // Never shorter than the list: the scroll view keeps short content at its bottom edge.
    PlaceInList(*content, 0.0f, 0.0f, layout.list.width, std::max(top, layout.list.height));
}

// Gives null for a cell beyond those in use, even where a hidden pooled one exists.
CellView* InventoryScreen::CellAt(int n) const {
    return n >= 0 && n < cellsInUse ? cells[static_cast<std::size_t>(n)] : nullptr;
}

InventoryUIItem* InventoryScreen::GetIconFromPool() {
    InventoryEntries* pool = InventoryEntries::Instance();
    if (pool == nullptr) return nullptr;
    InventoryUIItem& entry = pool->Get();
    IconView::For(entry);
    return &entry;
}

// When the first pass finds nothing, it adds a row under the first heading, and the second pass
// returns that row's first cell: 27 full cells give 27. A view without headings gets one first, so
// the row has something to stand under.
int InventoryScreen::GetEmptyGridIndex() {
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < cellsInUse; ++n)
            if (cells[static_cast<std::size_t>(n)]->gameObject().activeSelf() && CellFree(n)) return n;
        if (headingsInUse == 0) AddHeading(ItemGroup::None);
        AddRow(ItemGroup::None, 0);
        PlaceLines();
    }
    return cellsInUse - 1;
}

void InventoryScreen::PickUpItem(const Item& item) {
    if (item.type == ItemType::Experience) {
        if (ItemsPlayer* player = ItemsPlayer::Current) player->AddExperience(static_cast<float>(item.count));
        return;
    }
    if (ItemDatabase* database = ItemDatabase::Instance)
        database->GetItem(InventorySlotKind::None, item.type, item.blockType, item.count, false, item.buffs);
    // A hidden screen needs no refresh, because Show rebuilds the view anyway.
    if (IsShown()) ClickedTab(selectedTab);
}

// Collects the entries first and merges afterwards, so the pool is not being walked while counts
// change. Split halves are left out, as are entries outside the main grid and the quick bar.
void InventoryScreen::CombineExcessItems() {
    InventoryEntries* pool = InventoryEntries::Instance();
    if (pool == nullptr) return;
    // Only the stacks on show, each once: a free entry may still name a stack it once showed.
    std::vector<InventoryUIItem*> shown;
    pool->ForEachInUse([&shown](InventoryUIItem& entry) {
        if (entry.inventoryType != InventorySlotKind::Main &&
            entry.inventoryType != InventorySlotKind::QuickBar)
            return;
        const ItemStack stack = entry.data();
        if (stack == nullptr || entry.IsSplitHalf()) return;
        // Two entries can show the same stack; keeping one prevents a stack from being merged with
        // itself.
        for (const InventoryUIItem* other : shown)
            if (other->data() == stack) return;
        shown.push_back(&entry);
    });
    for (InventoryUIItem* a : shown) {
        for (InventoryUIItem* b : shown) {
            // `inPool` is tested for every pair, so an entry that went back to the pool during the
            // merging is passed over.
            if (a == b || a->inPool || b->inPool) continue;
            const ItemStack into = a->data(), from = b->data();
            if (into == nullptr || from == nullptr || into->count < 1 || into->FreeSlots() < 1) continue;
            if (into->type != from->type || into->blockType != from->blockType) continue;
            // Moves no more than fits and no more than there is: 34 free slots and a stack of 20
            // move 20. Adding and subtracting the same number keeps the total unchanged.
            const std::int32_t n = std::min(into->FreeSlots(), from->count);
            a->UpdateCount(n, true);
            b->UpdateCount(-n, true);
        }
    }
}

}  // namespace Kestrovan::Screens
