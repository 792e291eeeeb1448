#pragma once
// The interface object of one cell (a DropGridItem): its rectangle and slot picture, and the
// pointer's presses and drops on it, which end the carry or the drag of an entry there. A cell
// view either owns its cell or shows one kept elsewhere (the crafting grid's). Main thread only.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "screens/DropGridItem.h"

namespace Kestrovan::Screens {

class CellView : public engine::Component, public engine::IPointerDownHandler, public engine::IDropHandler {
public:
    DropGridItem own;
    // The cell shown: `own` unless Show was given another.
    ItemCell* cell = &own;

    CellView() = default;
    CellView(const CellView&) = delete;
    CellView& operator=(const CellView&) = delete;
    ~CellView() override;

    void Awake() override;
    void OnDestroy() override;
    // Shows a cell kept elsewhere (null: its own again).
    void Show(ItemCell* shown);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrop(engine::PointerEventData& e) override;

    // The view of a cell; null when none shows it.
    static CellView* Of(const ItemCell* cell);

private:
    void Register();
    void Unregister();
};

}  // namespace Kestrovan::Screens
