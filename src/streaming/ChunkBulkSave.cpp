#include "saving/SaveLoadChunks.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace Kestrovan {

void ChunkManager::SaveAllChunks() {
    SaveLoadChunks* saver = SaveLoadChunks::Instance;
    if (saver == nullptr) return;
    // The main thread is the only one that adds or removes chunks, so the snapshot stays true
    // for the walk.
    for (Chunk* chunk : RegisteredChunks()) {
        if (chunk->needsSaved) saver->Save(chunk);
    }
}

}  // namespace Kestrovan
