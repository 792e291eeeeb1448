#pragma once
// The owner of the loaded chunks as the saving layer sees it: the streaming chunk manager above
// implements it and registers as Current wherever it becomes its own Instance.
namespace Kestrovan {

class Chunk;

class ChunkOwner {
public:
    inline static ChunkOwner* Current = nullptr;

    // Queues every loaded chunk whose needsSaved is set for the saving thread. Main thread.
    virtual void SaveAllChunks() = 0;
    // Takes back a chunk whose record the saving thread has stored. Main thread.
    virtual void ReturnChunkToPool(Chunk& chunk) = 0;

protected:
    ChunkOwner() = default;
    ~ChunkOwner() = default;
};

}  // namespace Kestrovan
