#pragma once
// Walking into a ladder starts climbing; the motor ends it by its own rules.
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class LadderInteractionHandler : public BlockInteractionHandler {
public:
    void OnEnterBlock(engine::GameObject& sender, const BlockRef& block) override;
};

}  // namespace Kestrovan
