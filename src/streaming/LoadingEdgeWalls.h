#pragma once
// Walls at the loading edge. Where nearer columns are still loading and farther ones are drawn,
// a view across a column not drawn yet passes under the drawn chunk's ground and water from the
// side and shows its caves and sea bed, unlit and black. A wall on each side of a drawn chunk
// that faces a column not drawn stops that view at the chunk's border, in the colour below the
// horizon ("edge_wall" shader); it goes once the column beside it is drawn. Each border cell's
// wall reaches from the bottom of the world to the top of its ground or the water over it.
// Seen from inside the chunk a wall is a back face and not drawn. Main thread.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "base/FaceDirection.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

namespace Kestrovan {

class LoadingEdgeWalls {
public:
    // A chunk's sides in the order of its edge tops (StreamedChunk::edgeTops), and the step to
    // the column each faces.
    static constexpr FaceDirection Sides[] = {FaceDirection::Right, FaceDirection::Left, FaceDirection::Front,
                                              FaceDirection::Back};
    static constexpr std::int32_t StepX[] = {1, -1, 0, 0};
    static constexpr std::int32_t StepZ[] = {0, 0, 1, -1};

    struct Wall {
        glm::vec3 origin{0.0f};  // the chunk's world origin
        FaceDirection side = FaceDirection::Right;
        // The top (a world height) of each border cell of that side, along the other axis; a
        // negative one has no wall.
        std::span<const std::int16_t> tops;
    };

    // The quads of the walls, clockwise seen from the column they face.
    static void Build(std::span<const Wall> walls, std::int32_t chunkWidth, std::vector<glm::vec3>& vertices,
                      std::vector<std::uint32_t>& triangles);

    // Shows these walls under parent (made on first use); unchanged walls keep their mesh.
    // `key` names the walls and the builds they were taken from.
    void Show(std::span<const Wall> walls, const std::vector<std::uint64_t>& key, std::int32_t chunkWidth,
              engine::Transform& parent);
    // The shown walls' mesh, none before the first Show.
    const engine::Mesh* mesh() const;

private:
    engine::GameObject* object = nullptr;
    const engine::Transform* madeUnder = nullptr;
    std::vector<std::uint64_t> shownKey;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
};

}  // namespace Kestrovan
