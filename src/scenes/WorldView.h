#pragma once
// What the world needs to be seen: the chunk materials on the block texture array, handed to
// the chunk manager before it starts, the parent of the chunk objects, the frame statistics and
// the run report's "mesh" and "frame" fields. Add it to the chunk manager's object, after the
// ChunkManager component.
#include <optional>

#include "engine/core/Component.h"
#include "meshing/WorldMaterials.h"

namespace Kestrovan {

class ChunkManager;

class WorldView : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    const WorldMaterials& Materials() const { return *materials; }

private:
    std::optional<WorldMaterials> materials;
    ChunkManager* manager = nullptr;
};

}  // namespace Kestrovan
