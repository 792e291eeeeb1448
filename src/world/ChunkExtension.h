#pragma once
// What a higher layer keeps with each chunk object (the streaming half: meshes, slice objects,
// the mesh job, the weather effect). The chunk owns it and tells it when the chunk takes a new
// place; it never looks inside.

namespace Kestrovan {

class ChunkExtension {
public:
    virtual ~ChunkExtension() = default;
    // The chunk is being given a new place (Chunk::Place), before it registers there. Main thread.
    virtual void OnPlace() = 0;
};

}  // namespace Kestrovan
