#pragma once
// Which chunk columns are drawn, for the block shaders. A chunk's wall on its side border is
// only ever seen through the column beside it: the cave walls and the sea bed under that
// column's water. While that column is not drawn (waiting for its light or its mesh, fading
// in, or let go), the wall would show dark through the gap at the loading edge, so the
// shaders leave it out until the column is drawn; the gap shows the fog behind instead.
// Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace Kestrovan {

class Chunk;

class DrawnColumns {
public:
    struct Column {
        std::int32_t x = 0;
        std::int32_t z = 0;
        bool drawn = false;
        const Chunk* chunk = nullptr;  // the chunk standing there, for callers
    };

    // Shader globals: the texture (red 255 for a drawn column), the area it covers
    // (first column x and z, columns along x and z) and the chunk width in blocks.
    static constexpr const char* TextureName = "_DrawnColumns";
    static constexpr const char* AreaName = "_DrawnColumnsArea";
    static constexpr const char* ChunkWidthName = "_ChunkWidth";

    // The area round the given columns, one column wider on each side so that the columns
    // beyond the loaded ones read as not drawn. The shaders leave every wall alone outside it.
    void Build(const std::vector<Column>& columns);
    // Outside the area: drawn, as the shaders take it.
    bool Drawn(std::int32_t x, std::int32_t z) const;
    std::int32_t OriginX() const { return originX; }
    std::int32_t OriginZ() const { return originZ; }
    std::int32_t Width() const { return width; }
    std::int32_t Depth() const { return depth; }

    // Hands the area to the shaders; the texture is sent again only when a column changed.
    void Publish(std::int32_t chunkWidth);
    // No area: every wall is drawn (no world, or a world being torn down).
    static void Withdraw();

private:
    std::int32_t originX = 0;
    std::int32_t originZ = 0;
    std::int32_t width = 0;
    std::int32_t depth = 0;
    std::vector<std::uint8_t> cells;      // width * depth, x fastest
    std::vector<std::uint8_t> published;  // cells as last handed out, with its size below
    std::int32_t publishedWidth = -1;
    std::int32_t publishedDepth = -1;
    std::shared_ptr<engine::Texture2D> texture;
};

}  // namespace Kestrovan
