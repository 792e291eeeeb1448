#pragma once
// The handler object of each block behaviour kind, made once for the camera sender's table.
#include <memory>

#include "blocks/BlockBehaviourKind.h"
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

// A fresh handler for the kind; none for None, Last and values outside the enumeration.
std::unique_ptr<BlockInteractionHandler> MakeHandler(BlockBehaviourKind kind);

}  // namespace Kestrovan
