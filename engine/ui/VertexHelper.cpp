/*
 * Appends triangles, quads and streams to one shared pair of vertex and index lists, and expands
 * the indices back into a flat stream.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

namespace engine {

void VertexHelper::AddTriangle(int a, int b, int c) {
    const int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        Debug::LogError(
            fmt::format("Interface triangle ({}, {}, {}) is outside the {} vertices", a, b, c, n));
        return;
    }
    indices.insert(indices.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex> corners) {
    if (corners.size() != 4) {
        Debug::LogError(fmt::format("An interface quad needs 4 corners, not {}", corners.size()));
        return;
    }
    // Taken before the vertices go in: with 8 already held, the quad's indices become 8, 9, 10,
    // 10, 11, 8.
    const int base = currentVertCount();
    verts.insert(verts.end(), corners.begin(), corners.end());
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
    const int base = currentVertCount();
    // One or two trailing vertices that complete no triangle are dropped: a stream of 8 keeps 6.
    const auto whole = stream.size() - stream.size() % 3;
    verts.insert(verts.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(whole));
    for (int i = 0; i < static_cast<int>(whole); ++i) indices.push_back(base + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices.size());
    // Shared corners are repeated per index, so a quad's 4 vertices come out as 6.
    for (int i : indices) stream.push_back(verts[static_cast<std::size_t>(i)]);
}

}  // namespace engine
