#pragma once
// Builds a graphic's mesh: vertices plus triangles over them, which the mesh modifiers then
// edit (as a triangle stream or in place).
//
// Corner order, which effects that colour by stream position rely on: a quad added with
// AddUIVertexQuad takes its corners as top-left, top-right, bottom-right, bottom-left and makes
// the triangles (0, 1, 2) and (2, 3, 0), so its stream of six vertices is
//   0 top-left, 1 top-right, 2 bottom-right, 3 bottom-right, 4 bottom-left, 5 top-left.
// Every Image quad and every glyph of a Text is one such quad; glyphs follow string order.
#include "engine/ui/UIVertex.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class VertexHelper {
public:
    void Clear() {
        verts.clear();
        indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(verts.size()); }
    int currentIndexCount() const { return static_cast<int>(indices.size()); }

    void AddVert(const UIVertex& v) { verts.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four corners in the order above.
    void AddUIVertexQuad(std::span<const UIVertex> corners);
    // Every three vertices are one triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> stream);

    UIVertex GetVertex(int i) const { return verts.at(static_cast<std::size_t>(i)); }
    void SetVertex(int i, const UIVertex& v) { verts.at(static_cast<std::size_t>(i)) = v; }

    // The triangles expanded: three vertices per triangle, in triangle order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces the contents with a triangle stream.
    void SetUIVertexStream(std::span<const UIVertex> stream) {
        Clear();
        AddUIVertexTriangleStream(stream);
    }
    std::span<const UIVertex> vertices() const { return verts; }
    std::span<const int> triangles() const { return indices; }

private:
    std::vector<UIVertex> verts;
    std::vector<int> indices;
};

// A component that edits the mesh of the graphic on its object, after the graphic built it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& helper) = 0;
};

}  // namespace engine
