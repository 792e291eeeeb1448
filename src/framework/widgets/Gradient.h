#pragma once
// Recolours the vertices of the interface graphic on its object with a two-colour gradient, as
// one of its mesh modifiers. Global: by position across the whole mesh, from the first stream
// vertex (vertex1) to the last (vertex2), vertically or horizontally (diagonals become Vertical,
// stored). Local: a fixed pattern by stream position, the same for every quad or glyph (see
// VertexHelper for the corner order). Only vertices whose colour matches the target graphic's
// colour change, unless overwriteAllColor. Quads mode rebuilds the mesh from groups of four
// stream vertices, each reversed; leftovers are dropped.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

#include <vector>

namespace engine {
class Graphic;
}

namespace OrvendaFramework {

enum class GradientMode { Global = 0, Local = 1 };
enum class GradientDirection {
    Vertical = 0,
    Horizontal = 1,
    DiagonalLeftToRight = 2,
    DiagonalRightToLeft = 3
};
enum class GradientMeshMode { Triangles = 0, Quads = 1 };

class Gradient : public engine::Cloneable<Gradient>, public engine::IMeshModifier {
public:
    Gradient() = default;
    Gradient(const Gradient&) = default;

    GradientMode gradientMode = GradientMode::Global;
    GradientDirection gradientDir = GradientDirection::Vertical;
    bool overwriteAllColor = false;
    engine::Color vertex1 = engine::Color::white;
    engine::Color vertex2 = engine::Color::black;
    // The graphic whose colour marks the vertices to recolour; null: the graphic on its object.
    engine::Graphic* targetGraphic = nullptr;
    GradientMeshMode mode = GradientMeshMode::Triangles;

    void ModifyMesh(engine::VertexHelper& helper) override;
    void ModifyVertices(std::vector<engine::UIVertex>& vertices);
    void OnCloned(const engine::CloneMap& map) override { targetGraphic = map.Map(targetGraphic); }

private:
    engine::Graphic* Target() const;
    static bool ColoursNearlyEqual(const engine::Color& a, const engine::Color& b);
};

}  // namespace OrvendaFramework
