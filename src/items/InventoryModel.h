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

    // --- Into the panels and out (InventoryModelMoves.cpp). ---
    // The current recipe's products, as often as asked and as the grid can make them: each
    // craft's go onto the last craft's stack while it has room, the first craft's into freeCell
    // (an empty main or quick-bar cell) when given, else where the inventory puts them; every
    // craft uses one item of each cell it needs. The amounts to craft go back to one.
    static void DeliverCrafted(std::optional<InventoryPlace> freeCell);
    // A copy of the stack at `from`, shown by view, goes into the current furnace's input or fuel
    // (kind) and `from` is forgotten; false when the furnace does not take it.
    static bool MoveIntoFurnace(InventoryPlace from, InventorySlotKind kind, StackView* view);
    // A copy of the stack at `from`, shown by view, becomes the open chest's slot and `from` is
    // forgotten; false without a chest manager or a stack.
    static bool MoveIntoChest(InventoryPlace from, std::int32_t slot, StackView* view);
    // The stack at the place falls in front of the player as one pick-up (its stored state stays
    // for the caller to forget); false when there is nothing to throw.
    static bool ThrowIntoWorld(InventoryPlace place);
};

}  // namespace Kestrovan
