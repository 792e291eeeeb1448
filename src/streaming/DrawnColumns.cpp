#include "streaming/DrawnColumns.h"

#include <algorithm>
#include <limits>

#include "engine/render/Shader.h"

namespace Kestrovan {
namespace {

// A texture this many columns a side or more is not made: no view range loads that many, so
// such an area can only come from a bad position, and then every wall is drawn.
constexpr std::int32_t MostColumns = 1024;

// The texture grows in steps, so a moving loaded area does not make a new one every frame.
std::int32_t Rounded(std::int32_t n) {
    return (n + 15) / 16 * 16;
}

}  // namespace

void DrawnColumns::Build(const std::vector<Column>& columns) {
    cells.clear();
    width = depth = 0;
    if (columns.empty()) return;
    std::int64_t minX = std::numeric_limits<std::int32_t>::max(), minZ = minX;
    std::int64_t maxX = std::numeric_limits<std::int32_t>::min(), maxZ = maxX;
    for (const Column& c : columns) {
        minX = std::min<std::int64_t>(minX, c.x), maxX = std::max<std::int64_t>(maxX, c.x);
        minZ = std::min<std::int64_t>(minZ, c.z), maxZ = std::max<std::int64_t>(maxZ, c.z);
    }
    const std::int64_t spanX = maxX - minX + 3, spanZ = maxZ - minZ + 3;
    if (spanX >= MostColumns || spanZ >= MostColumns) return;
    originX = static_cast<std::int32_t>(minX - 1);
    originZ = static_cast<std::int32_t>(minZ - 1);
    width = static_cast<std::int32_t>(spanX);
    depth = static_cast<std::int32_t>(spanZ);
    cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(depth), 0);
    for (const Column& c : columns) {
        if (!c.drawn) continue;
        cells[static_cast<std::size_t>(c.x - originX) + static_cast<std::size_t>(c.z - originZ) * width] =
            255;
    }
}

bool DrawnColumns::Drawn(std::int32_t x, std::int32_t z) const {
    const std::int64_t dx = static_cast<std::int64_t>(x) - originX,
                       dz = static_cast<std::int64_t>(z) - originZ;
    if (dx < 0 || dz < 0 || dx >= width || dz >= depth) return true;
    return cells[static_cast<std::size_t>(dx) + static_cast<std::size_t>(dz) * width] != 0;
}

void DrawnColumns::Publish(std::int32_t chunkWidth) {
    if (width == 0) {
        Withdraw();
        return;
    }
    const bool sameSize = publishedWidth == width && publishedDepth == depth;
    if (!sameSize || published != cells) {
        if (texture == nullptr || texture->width() < width || texture->height() < depth) {
            const std::int32_t w = texture == nullptr ? 0 : texture->width();
            const std::int32_t h = texture == nullptr ? 0 : texture->height();
            texture = std::make_shared<engine::Texture2D>(
                std::max(w, Rounded(width)), std::max(h, Rounded(depth)), engine::Color32(0, 0, 0, 255));
            texture->name = "Drawn Columns";
            texture->filterMode = engine::FilterMode::Point;
            texture->wrapMode = engine::TextureWrapMode::Clamp;
            texture->mipmaps = false;
        }
        // Images are stored top row first and uploaded turned over: area row z goes in
        // stored row height - 1 - z, so the shader fetches it at row z.
        const std::int32_t rows = texture->height();
        for (std::int32_t z = 0; z < rows; ++z) {
            for (std::int32_t x = 0; x < texture->width(); ++x) {
                const bool drawn =
                    x < width && z < depth &&
                    cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * width] != 0;
                texture->SetPixel(x, rows - 1 - z, engine::Color32(drawn ? 255 : 0, 0, 0, 255));
            }
        }
        texture->Apply();
        published = cells;
        publishedWidth = width;
        publishedDepth = depth;
    }
    engine::Shader::SetGlobalTexture(TextureName, texture);
    engine::Shader::SetGlobalVector(AreaName,
                                    engine::Vector4(static_cast<float>(originX), static_cast<float>(originZ),
                                                    static_cast<float>(width), static_cast<float>(depth)));
    engine::Shader::SetGlobalFloat(ChunkWidthName, static_cast<float>(chunkWidth));
}

void DrawnColumns::Withdraw() {
    engine::Shader::SetGlobalVector(AreaName, engine::Vector4(0.0f));
}

}  // namespace Kestrovan
