#pragma once
// Water under the crosshair (the camera ray only targets it while a bucket is held): an empty
// bucket scoops it and lets neighbouring water flow into the hole; the secondary button on
// player-placed water makes it a source again and pours the held bucket. Holding does nothing,
// and water is never dug.
#include <cstdint>

#include "base/FaceDirection.h"
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class WaterInteractionHandler : public BlockInteractionHandler {
public:
    // The water at block spreads from the source with that key; also where water flows into a
    // freed cell.
    static void ExpandWaterFrom(const BlockRef& block, std::int64_t sourceKey);

    void OnButtonHeld(std::int32_t button, const BlockRef& block) override;
    // Placed water starts to flow; it makes no place sound.
    void OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) override;
    void OnButtonPressed(std::int32_t button, const BlockRef& block) override;

private:
    void Scoop(const BlockRef& block);
    void PourOnto(const BlockRef& block);
    // The first side neighbour (Front, Back, Left, Right) that fills the hole at block.
    void RefillFromNeighbours(const BlockRef& block);
    // True when natural water beside block took the hole's place; flowing or player-placed water
    // there only re-expands from its first active source (false).
    bool TryRefillFrom(const BlockRef& block, FaceDirection direction);
};

}  // namespace Kestrovan
