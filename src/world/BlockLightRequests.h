#pragma once
// Where a chunk sends the lights and spawned objects of its blocks: the object spawning service,
// which lives above the world layer and registers itself as Current. Requests only: the engine
// objects are made and destroyed later on the main thread. Any thread.
#include "base/BlockPosition.h"

namespace Kestrovan {

class Block;
class BlockRef;
class Chunk;
class PooledLight;

class BlockLightRequests {
public:
    inline static BlockLightRequests* Current = nullptr;

    virtual ~BlockLightRequests() = default;
    virtual void AddLight(const BlockRef& block, const Block& definition) = 0;
    virtual void SpawnObject(const BlockRef& block, const Block& definition) = 0;
    virtual void DestroyLightSource(const BlockPosition& worldPosition) = 0;
    virtual void DestroyObject(const BlockPosition& worldPosition) = 0;
    virtual void DisableLightData(const BlockPosition& worldPosition, Chunk* chunk,
                                  const BlockPosition& localPosition) = 0;
    // A chunk going back to its pool hands back the lights it holds. Main thread.
    virtual void ReleaseLight(PooledLight& light) = 0;
    // ... and lets go of its blocks' objects. Main thread.
    virtual void ReleaseChunkObjects(Chunk& chunk) = 0;
};

}  // namespace Kestrovan
