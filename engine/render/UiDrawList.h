#pragma once
// One canvas's batched triangles, ready for the interface pass: screen pixels from the
// bottom-left, colour with the group alpha already in it, uv and layer into UiTextureArray, and
// the clip rectangle of the masks above the graphic (the fragment shader discards outside it).
// The pass keeps one GPU buffer per list and uploads it again only when `version` moves.
#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct UiDrawVertex {
    float x = 0.0f, y = 0.0f;
    Color32 color;
    float u = 0.0f, v = 0.0f, layer = 0.0f;
    // xMin, yMin, xMax, yMax in screen pixels; no mask: a rectangle larger than any screen.
    float clip[4] = {-1e9f, -1e9f, 1e9f, 1e9f};
};

struct UiDrawList {
    std::vector<UiDrawVertex> vertices;  // a triangle list
    std::uint64_t version = 0;
    int sortingOrder = 0;
    mutable std::unique_ptr<GpuResource> gpu;
};

}  // namespace engine
