#include "interaction/HandlerTable.h"

namespace Kestrovan {

std::unique_ptr<BlockInteractionHandler> MakeHandler(BlockBehaviourKind kind) {
    switch (kind) {
        case BlockBehaviourKind::Default:
        case BlockBehaviourKind::FencePost:
        // Each kind below gets its own class; until then it reacts as a plain block.
        case BlockBehaviourKind::Water:
        case BlockBehaviourKind::Chest:
        case BlockBehaviourKind::CraftingBench:
        case BlockBehaviourKind::Sapling:
        case BlockBehaviourKind::Seed:
        case BlockBehaviourKind::Door:
        case BlockBehaviourKind::Furnace:
        case BlockBehaviourKind::Ladder: return std::make_unique<BlockInteractionHandler>();
        case BlockBehaviourKind::None:
        case BlockBehaviourKind::Last: break;
    }
    return nullptr;
}

}  // namespace Kestrovan
