/*
 * Shows inventory entries in the scene and turns pointer events into calls on them. A map links
 * each entry to its icon: For fills it on demand, and Refresh copies the entry's state onto the
 * icon and moves it between the parking place and a cell's view. A click passes through
 * PressingDown to FollowingMouse and ends in DropCarried or CancelCarry, which find the entry
 * through InventoryUIItem::lastClicked. A drag uses Dragging and ends in DropOnCell or OnEndDrag.
 * The entry does the actual move; the icon catches up at a later Refresh.
 */
#include "screens/IconView.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interaction/FollowMouse.h"
#include "interaction/InventoryEntryLink.h"
#include "screens/CellView.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryUIItem.h"
#include "screens/ScreenArt.h"

namespace Kestrovan::Screens {
namespace {

// The picture leaves a margin of the cell free, so the cell's frame shows around it.
constexpr float Inset = 0.12f;
// Worn while the entry's inUse flag is set, as CreateGridCopy does for a stack also laid in a
// crafting or alchemy grid.
const engine::Color InUseTint{0.55f, 0.55f, 0.55f, 1.0f};

// With a zero size delta the rectangle is exactly the span between its anchors, so it follows the
// cell's size: an inset of 0.12 spans 0.12 to 0.88, or 76% of each side.
void Fill(engine::RectTransform& rect, float inset) {
    rect.SetAnchors({inset, inset}, {1.0f - inset, 1.0f - inset});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

FollowMouse* Carrier() {
    return FollowMouse::Instance;
}

// The keys are entry addresses and nothing here owns them. The pool reuses an entry in place, so
// its icon serves the next item shown at that address.
std::unordered_map<const InventoryUIItem*, IconView*>& Icons() {
    static std::unordered_map<const InventoryUIItem*, IconView*> icons;
    return icons;
}

void StopCarrier() {
    if (FollowMouse* carrier = Carrier(); carrier != nullptr && carrier->hasObject())
        carrier->StopFollowing(false);
}

}  // namespace

IconView* IconView::For(InventoryUIItem& entry) {
    auto& icons = Icons();
    if (auto found = icons.find(&entry); found != icons.end()) return found->second;
    // Only a missing icon needs the parking place; one already in the map is returned without it.
    if (iconParking == nullptr) return nullptr;
    IconView& view = Create(entry, *iconParking, iconDragging);
    icons[&entry] = &view;
    return &view;
}

void IconView::RefreshAll() {
    // Refresh itself neither makes nor erases icons, so the map stays unchanged while it is
    // walked.
    for (auto& [entry, view] : Icons()) view->Refresh();
}

void IconView::ForgetAll() {
    Icons().clear();
}

void IconView::OnDestroy() {
    auto& icons = Icons();
    // After ForgetAll a new icon may be registered for the same entry, and the second test keeps
    // the old one's end from erasing it.
    if (auto found = icons.find(entry); found != icons.end() && found->second == this) icons.erase(found);
}

IconView& IconView::Create(InventoryUIItem& entry, engine::GameObject& parking,
                           engine::GameObject* draggingParent) {
    auto& object = engine::GameObject::Create("Item Icon", &parking.transform());
    auto& rect = engine::RectTransform::Of(object);
    Fill(rect, Inset);
    auto& view = object.AddComponent<IconView>();
    view.entry = &entry;
    view.parking = &parking;
    view.draggingParent = draggingParent;
    view.picture = &object.AddComponent<engine::Image>();
    object.AddComponent<InventoryEntryLink>().entry = &entry;

    auto& label = engine::GameObject::Create("Count", &object.transform());
    auto& labelRect = engine::RectTransform::Of(label);
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.45f});
    labelRect.SetSizeDelta({8.0f, 0.0f});
    labelRect.SetAnchoredPosition({4.0f, -4.0f});
    view.count = &label.AddComponent<engine::Text>();
    view.count->SetAlignment(engine::TextAnchor::LowerRight);
    view.count->SetFontSize(14);
    view.count->raycastTarget = false;
    // Last, because Refresh reads the entry, parking, picture and count set above.
    view.Refresh();
    return view;
}

bool IconView::Carried() const {
    const FollowMouse* carrier = Carrier();
    return carrier != nullptr && carrier->CurrentObject() == &transform();
}

void IconView::Park() {
    // Both steps are guarded so that an icon already parked does not touch the hierarchy again
    // every frame.
    if (transform().parent() != &parking->transform()) transform().SetParent(&parking->transform());
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void IconView::Refresh() {
    if (entry == nullptr || parking == nullptr) return;
    if (entry->inPool) return Park();
    // A moving icon skips the cell step below, which would otherwise pull it from the pointer back
    // into its cell.
    const bool moving = Carried() || entry->state == DragState::Dragging;
    if (!moving) {
        CellView* cell = CellView::Of(entry->originalParent);
        // An entry whose cell has no view, or a view that is not on display, keeps its icon parked
        // until the view is active.
        if (cell == nullptr || !cell->gameObject().activeInHierarchy()) return Park();
        if (transform().parent() != &cell->transform()) {
            transform().SetParent(&cell->transform());
            // OnDrag changes the anchors, so a change of parent also restores the inset.
            Fill(engine::RectTransform::Of(gameObject()), Inset);
            transform().SetLocalScale(engine::Vector3(1.0f));
        }
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (entry->shownType != shownType || entry->shownBlock != shownBlock) {
        shownType = entry->shownType;
        shownBlock = entry->shownBlock;
        const engine::Sprite* sprite = ScreenArt::ItemIcon(shownType, shownBlock);
        picture->SetSprite(sprite != nullptr ? *sprite : ScreenArt::Get("white"));
    }
    const engine::Color tint = entry->inUse ? InUseTint : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    if (picture->color() != tint) picture->SetColor(tint);
    if (entry->countLabel != shownCount) {
        shownCount = entry->countLabel;
        count->SetText(shownCount);
    }
    // A carried or dragged icon lets the pointer through to the cells under it.
    picture->raycastTarget = !moving;
}

void IconView::OnPointerDown(engine::PointerEventData& e) {
    if (entry == nullptr) return;
    const bool shift = engine::Input::GetKey(engine::KeyCode::LeftShift) ||
                       engine::Input::GetKey(engine::KeyCode::RightShift);
    if (e.button == 0 && shift) {
        entry->QuickActionAll();
        if (Carrier() != nullptr) Carrier()->ignoreInput = true;
        return;
    }
    if (e.button == 1) {
        // A null result means there is no half to carry, and the press ends there.
        if (InventoryUIItem* half = entry->QuickAction()) {
            // The half follows the pointer at once, as if clicked.
            InventoryUIItem::lastClicked = half;
            half->state = DragState::FollowingMouse;
            half->originalParent = entry->originalParent;
            IconView* view = For(*half);
            if (view != nullptr && Carrier() != nullptr) {
                // Carried is still false before StartFollowing, so this Refresh treats the half as
                // resting: it seats and shows the icon if the cell is on display, but also turns
                // raycastTarget on, which the next line undoes.
                view->Refresh();
                view->picture->raycastTarget = false;
                Carrier()->StartFollowing(view->transform());
            }
        }
        return;
    }
    if (e.button != 0) return;
    // While another entry is carried, a press here puts that one down on this entry's cell instead
    // of picking this one up.
    if (InventoryUIItem::lastClicked != nullptr && InventoryUIItem::lastClicked != entry) {
        if (entry->originalParent != nullptr) DropCarried(*entry->originalParent);
        return;
    }
    if (entry->state == DragState::None) entry->state = DragState::PressingDown;
}

void IconView::OnPointerUp(engine::PointerEventData& e) {
    // A drag begun after the press has set Dragging, so its release does not start a carry as
    // well.
    if (entry == nullptr || e.button != 0 || entry->state != DragState::PressingDown) return;
    entry->state = DragState::FollowingMouse;
    InventoryUIItem::lastClicked = entry;
    picture->raycastTarget = false;
    if (FollowMouse* carrier = Carrier()) carrier->StartFollowing(transform());
}

void IconView::OnBeginDrag(engine::PointerEventData&) {
    if (entry == nullptr || (Carrier() != nullptr && Carrier()->hasObject())) return;
    entry->state = DragState::Dragging;
    droppedOnCell = false;
    picture->raycastTarget = false;
    if (draggingParent != nullptr) transform().SetParent(&draggingParent->transform());
    transform().SetAsLastSibling();
}

void IconView::OnDrag(engine::PointerEventData& e) {
    if (entry == nullptr || entry->state != DragState::Dragging) return;
    auto& rect = engine::RectTransform::Of(gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    transform().SetPosition({e.position.x, e.position.y, 0.0f});
}

// DragEnded leaves the state at None, so an OnEndDrag that follows takes its early return and the
// next RefreshAll seats the icon.
void IconView::DropOnCell(ItemCell& cell) {
    droppedOnCell = true;
    entry->DragEnded(&cell);
}

void IconView::OnEndDrag(engine::PointerEventData&) {
    if (entry == nullptr || entry->state != DragState::Dragging) {
        droppedOnCell = false;
        return;
    }
    // Released over no cell: the null cell makes DragEnded snap the entry back.
    if (!droppedOnCell) entry->DragEnded(nullptr);
    droppedOnCell = false;
    // Must be None before Refresh below, which would still count the icon as moving and leave it
    // unseated.
    entry->state = DragState::None;
    // Back into its (maybe new) cell on the next refresh.
    transform().SetParent(&parking->transform());
    Refresh();
}

void IconView::DropCarried(ItemCell& cell) {
    InventoryUIItem* carried = InventoryUIItem::lastClicked;
    if (carried == nullptr) return;
    // Releasing the carrier first makes Carried false, so the next Refresh can seat the icon.
    StopCarrier();
    if (cell.removeOnly) {
        carried->DragEnded(nullptr);
        carried->state = DragState::None;
    } else if (cell.inventoryType == InventorySlotKind::DropIntoWorld) {
        carried->DropItemIntoWorld();
        carried->state = DragState::None;
    } else {
        // DropOnGrid resets the state on each of its exits, so this branch does not.
        carried->DropOnGrid(cell);
        if (cell.postDropEvent) cell.postDropEvent();
    }
    InventoryUIItem::lastClicked = nullptr;
}

void IconView::CancelCarry() {
    InventoryUIItem* carried = InventoryUIItem::lastClicked;
    // Runs before the null test, so the carrier lets go even when no entry is recorded as clicked.
    StopCarrier();
    if (carried == nullptr) return;
    carried->SnapBack();
    carried->state = DragState::None;
    InventoryUIItem::lastClicked = nullptr;
}

}  // namespace Kestrovan::Screens
