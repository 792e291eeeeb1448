#pragma once
// The interface object of one inventory entry: its item picture and count, sitting in the view
// of its entry's cell. A click picks the stack up (the pointer carrier then follows the pointer
// with it) and a press on a cell puts it down; a drag moves it too, and a right press splits.
// What it shows follows the entry each frame, so the rules below never call it. Main thread only.
#include <string>

#include "blocks/BlockType.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "items/ItemEnums.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Kestrovan {
class ItemCell;
}  // namespace Kestrovan

namespace Kestrovan::Screens {

class InventoryUIItem;

class IconView : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    InventoryUIItem* entry = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* count = nullptr;
    // Where icons go while nobody shows them (the inventory screen's own object).
    engine::GameObject* parking = nullptr;
    // Where a dragged icon moves (above every window).
    engine::GameObject* draggingParent = nullptr;
    // Scale inside a quick-bar cell.
    float quickBarScale = 0.75f;

    IconView() = default;
    IconView(const IconView&) = delete;
    IconView& operator=(const IconView&) = delete;

    // Where new icons are parked and dragged: set by the inventory screen, which owns the icons.
    static inline engine::GameObject* iconParking = nullptr;
    static inline engine::GameObject* iconDragging = nullptr;

    // The icon of an entry, made under iconParking on first use; null without a parking place.
    static IconView* For(InventoryUIItem& entry);
    // Forgets every icon (their objects go with the scene).
    static void ForgetAll();

    // Follows the entry: shown or parked, its cell, its picture and count.
    void Refresh();
    // Every icon, parked ones too (they cannot update themselves): once a frame, late.
    static void RefreshAll();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Puts down the carried entry on a cell (a press on the cell or on the entry in it).
    static void DropCarried(ItemCell& cell);
    // The carry ends without a move (the screen closes or its view is rebuilt).
    static void CancelCarry();
    // The end of this icon's drag over a cell.
    void DropOnCell(ItemCell& cell);

    void OnDestroy() override;

private:
    static IconView& Create(InventoryUIItem& entry, engine::GameObject& parking,
                            engine::GameObject* draggingParent);
    bool Carried() const;
    void Park();
    bool droppedOnCell = false;
    ItemType shownType = ItemType::None;
    BlockType shownBlock = BlockType::Uncalculated;
    std::string shownCount;
};

}  // namespace Kestrovan::Screens
