#pragma once
// The inventory's rules over stacks by place: what lies where, counts, splits, merges, moves
// and swaps, and what is saved. Entries and screens call these and then show the outcome; the
// rules know a stack's view only through StackView. Every move copies the content into its
// target first and empties the source after, so a stack is never in two places. Main thread.
#include <cstdint>
#include <optional>

#include "items/ItemData.h"
#include "items/StackView.h"

namespace Kestrovan {

class InventoryModel {
public:
    enum class CountChange { Refused, Changed, Emptied };
    struct Split {
        std::int32_t kept = 0;
        std::int32_t taken = 0;
    };

    // The stack at the place; none for an index below 0, an empty place or a missing container.
    static ItemStack StackAt(InventoryPlace place);
    // Stores the stack into the place's container (main, quick bar, furnace and chest places).
    static void Store(InventoryPlace place, ItemStack stack);
    // Adds delta to the place's stack. Below 0 it is refused; at exactly 0 the place's stored
    // state goes and the stack empties (its view is forgotten); otherwise saved when asked.
    static CountChange ChangeCount(InventoryPlace place, std::int32_t delta, bool save);
    // The same for a stack wherever it lies: the place its view shows, else the main or quick-bar
    // place that holds it. A shown stack that empties lets its view go; one that changes shows it.
    static bool ChangeStackCount(const ItemStack& stack, std::int32_t delta);
    static void Save(InventoryPlace place);
    // Forgets the stored state of the place.
    static void Forget(InventoryPlace place);

    // A split keeps the smaller half.
    static constexpr Split SplitOf(std::int32_t count) { return {count / 2, count - count / 2}; }
    // Whether `count` more of `from` fit on `into` (same content, room left).
    static bool CanMerge(const ItemData& into, const ItemData& from, std::int32_t count);
    // Puts the stack of `from` onto the stack of `into` (the caller checked CanMerge); `into` is
    // saved and `from` forgotten.
    static void Merge(InventoryPlace from, InventoryPlace into);

    // Moves the whole stack of `from` to a quick-bar cell (to.index) or to a new main place
    // (to.index is ignored); the place it now lies at, or none when nothing moved.
    static std::optional<InventoryPlace> MoveStack(InventoryPlace from, InventoryPlace to);
    // Places `content` (a split half) at a quick-bar cell or a new main place, keeping its wear.
    static std::optional<InventoryPlace> PlaceStack(const ItemData& content, InventoryPlace to);
    // Each place takes the other's content (their views are the caller's); false when either
    // place is empty.
    static bool SwapStacks(InventoryPlace a, InventoryPlace b);
};

}  // namespace Kestrovan
