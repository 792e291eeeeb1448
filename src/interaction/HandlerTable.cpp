/*
 * Chooses the handler class for a behaviour kind, the one place where the two are tied together.
 */
#include "interaction/HandlerTable.h"

#include "interaction/ChestInteractionHandler.h"
#include "interaction/CraftingBenchInteractionHandler.h"
#include "interaction/DoorInteractionHandler.h"
#include "interaction/FurnaceInteractionHandler.h"
#include "interaction/LadderInteractionHandler.h"
#include "interaction/SaplingInteractionHandler.h"
#include "interaction/SeedInteractionHandler.h"
#include "interaction/WaterInteractionHandler.h"

namespace Kestrovan {

// Each call builds a new object that the caller owns. Default and FencePost share a class but not
// an instance, so anything a handler remembers stays with the table entry it was made for.
std::unique_ptr<BlockInteractionHandler> MakeHandler(BlockBehaviourKind kind) {
    switch (kind) {
        case BlockBehaviourKind::Default:
        case BlockBehaviourKind::FencePost:
            return std::make_unique<BlockInteractionHandler>();
        case BlockBehaviourKind::Water:
            return std::make_unique<WaterInteractionHandler>();
        case BlockBehaviourKind::Chest:
            return std::make_unique<ChestInteractionHandler>();
        case BlockBehaviourKind::CraftingBench:
            return std::make_unique<CraftingBenchInteractionHandler>();
        case BlockBehaviourKind::Sapling:
            return std::make_unique<SaplingInteractionHandler>();
        case BlockBehaviourKind::Seed:
            return std::make_unique<SeedInteractionHandler>();
        case BlockBehaviourKind::Door:
            return std::make_unique<DoorInteractionHandler>();
        case BlockBehaviourKind::Furnace:
            return std::make_unique<FurnaceInteractionHandler>();
        case BlockBehaviourKind::Ladder:
            return std::make_unique<LadderInteractionHandler>();
        case BlockBehaviourKind::None:
        case BlockBehaviourKind::Last:
            break;
    }
    // Null means the kind has no reactions, and callers have to test for it. None and Last arrive
    // here, and so does a value without a case: a kind added to the enumeration stays without a
    // handler until it gets one above.
    return nullptr;
}

}  // namespace Kestrovan
