#pragma once
// Tells the block handlers which block the player's body is in, every frame: OnEnterBlock when
// it moved into another block or chunk, OnStayInBlock otherwise. Out of water it ends swimming;
// the block under the feet chooses the footstep sound. Sits on the player's object. Main thread
// only.
#include "base/BlockPosition.h"
#include "engine/core/Component.h"
#include "world/BlockRef.h"

namespace Kestrovan {

class Chunk;
class Player;

class ColliderEventsSender : public engine::Cloneable<ColliderEventsSender> {
public:
    // The body's block at the latest dispatch.
    BlockPosition lastPosition{0, 0, 0};
    Chunk* lastChunk = nullptr;
    // This frame's block and chunk.
    BlockRef currentReference;
    Chunk* currentChunk = nullptr;

    ColliderEventsSender() = default;
    ColliderEventsSender(const ColliderEventsSender& other) : Cloneable(other) {}

    void Update() override;

private:
    Player* Owner() const;
    void StopSwimming(Player& player) const;
};

}  // namespace Kestrovan
