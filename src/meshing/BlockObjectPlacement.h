#pragma once
// Where the light and the spawned object of a custom-mesh block stand once its mesh is built.
// The object spawner of a layer above implements it and registers as Current wherever it
// becomes its own Instance.
#include <glm/vec3.hpp>

#include "base/BlockPosition.h"

namespace Kestrovan {

class BlockObjectPlacement {
public:
    inline static BlockObjectPlacement* Current = nullptr;

    // worldPosition is the block; localPosition the point inside the chunk. Any thread.
    virtual void UpdateLightPosition(const BlockPosition& worldPosition, const glm::vec3& localPosition) = 0;
    virtual void UpdateObjectPosition(const BlockPosition& worldPosition, const glm::vec3& localPosition) = 0;

protected:
    BlockObjectPlacement() = default;
    ~BlockObjectPlacement() = default;
};

}  // namespace Kestrovan
