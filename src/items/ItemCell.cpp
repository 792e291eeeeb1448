/*
 * Empties a cell, clearing attachedChild before the view or the lost-child handler is called.
 */
#include "items/ItemCell.h"

namespace Kestrovan {

void ItemCell::DetachChild() {
    if (attachedChild == nullptr) return;
    StackView* view = attachedChild;
    attachedChild = nullptr;
    view->ShowEmptied();
}

void ItemCell::LoseChild() {
    attachedChild = nullptr;
    if (lostChildEvent) lostChildEvent();
}

}  // namespace Kestrovan
