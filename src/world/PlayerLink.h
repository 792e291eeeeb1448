#pragma once
// The player as the layers below it reach it: the player layer sits above streaming, which reads
// where the player stands every frame and hands it its start. The player registers as Current
// when it becomes the local player. Main thread only.
#include "base/BlockPosition.h"
#include "base/FaceDirection.h"

namespace engine {
class Transform;
}

namespace Kestrovan {

class Chunk;

class PlayerLink {
public:
    inline static PlayerLink* Current = nullptr;

    // The player's own transform; null until it is known.
    virtual engine::Transform* PlayerTransform() const = 0;
    // The player has entered the world (its per-frame step runs).
    virtual bool EnteredWorld() const = 0;
    virtual bool InStartingPosition() const = 0;
    // The facing code a block placed now takes: 2 to 5, negated while looking steeply up; flip
    // swaps front and back.
    virtual FaceDirection GetDirectionFacing(bool flip) const = 0;
    // The face of the block the camera ray hit last; placed torches turn to it.
    virtual FaceDirection LastFaceDirectionHit() const = 0;
    virtual void MoveToReadyPosition(Chunk* chunk, const BlockPosition& localPosition) = 0;
    virtual void CheckAndSpawnIntoWorld() = 0;
    virtual void SpawnIntoWorld() = 0;

protected:
    PlayerLink() = default;
    ~PlayerLink() = default;
};

}  // namespace Kestrovan
