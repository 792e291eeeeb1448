/*
 * Tints the vertices of a mesh with two colours and rebuilds the mesh from them. ModifyMesh takes
 * the vertices out as a flat stream, lets ModifyVertices recolour them in place, and builds a new
 * mesh as triangles or quads. The order of the stream matters throughout: it sets the ends of the
 * Global gradient, the Local pattern and the grouping into quads.
 */
#include "framework/widgets/Gradient.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace OrvendaFramework {

engine::Graphic* Gradient::Target() const {
    return targetGraphic ? targetGraphic : GetComponent<engine::Graphic>();
}

bool Gradient::ColoursNearlyEqual(const engine::Color& a, const engine::Color& b) {
    // One 8-bit colour step is about 0.0039, so colours a single step apart in any channel already
    // count as different.
    return std::abs(a.r - b.r) < 0.003f && std::abs(a.g - b.g) < 0.003f && std::abs(a.b - b.b) < 0.003f &&
           std::abs(a.a - b.a) < 0.003f;
}

void Gradient::ModifyMesh(engine::VertexHelper& helper) {
    std::vector<engine::UIVertex> list;
    helper.GetUIVertexStream(list);
    ModifyVertices(list);
    if (list.empty()) {
        helper.Clear();
        return;
    }
    try {
        engine::VertexHelper rebuilt;
        if (mode == GradientMeshMode::Triangles) {
            rebuilt.AddUIVertexTriangleStream(list);
        } else if (list.size() > 3) {
            // With six vertices, one quad is made from 3, 2, 1, 0, and 4 and 5 are left out. Three
            // or fewer give an empty mesh.
            for (size_t k = 0; k + 3 < list.size(); k += 4) {
                const engine::UIVertex quad[4] = {list[k + 3], list[k + 2], list[k + 1], list[k]};
                rebuilt.AddUIVertexQuad(quad);
            }
        }
        // Replaced only once the rebuild is complete, so an exception leaves the helper with its
        // former mesh.
        helper = std::move(rebuilt);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Out of range???");
        engine::Debug::Log(e.what());
    }
}

void Gradient::ModifyVertices(std::vector<engine::UIVertex>& list) {
    if (list.empty()) return;
    engine::Graphic* target = Target();
    auto recolour = [](engine::UIVertex& v, const engine::Color& c) {
        // The gradient multiplies the existing colour: a white vertex takes the gradient colour as
        // it is, a darker one stays darker.
        v.color = engine::Color32(engine::Color(v.color) * c);
    };
    if (gradientMode == GradientMode::Global) {
        // This overwrites the public setting, so a later switch to Local starts from Vertical, not
        // from the diagonal.
        if (gradientDir == GradientDirection::DiagonalLeftToRight ||
            gradientDir == GradientDirection::DiagonalRightToLeft)
            gradientDir = GradientDirection::Vertical;
        const int axis = gradientDir == GradientDirection::Vertical ? 1 : 0;
        // The ends come from the last and first stream vertices, not from a search for the
        // extremes. With bottom 0 and top 10, a vertex at 2.5 gets t = 0.25, a quarter of the way
        // from vertex2 to vertex1.
        const float bottom = list.back().position[axis];
        const float top = list.front().position[axis];
        for (auto& v : list) {
            if (!overwriteAllColor &&
                (!target || engine::Color(v.color) != engine::Color(engine::Color32(target->color()))))
                continue;
            // A mesh flat along the axis has no span: all of it takes the first colour.
            const float t = top == bottom ? 1.0f : (v.position[axis] - bottom) / (top - bottom);
            recolour(v, engine::Color::Lerp(vertex2, vertex1, t));
        }
        return;
    }
    // Unlike Global, Local needs a target even when overwriteAllColor is set.
    if (!target) return;
    const engine::Color blend55 = engine::Color::LerpUnclamped(vertex2, vertex1, 0.55f);
    const engine::Color blend50 = engine::Color::LerpUnclamped(vertex2, vertex1, 0.5f);
    for (size_t i = 0; i < list.size(); ++i) {
        auto& v = list[i];
        if (!overwriteAllColor && !ColoursNearlyEqual(engine::Color(v.color), target->color())) continue;
        engine::Color c;
        switch (gradientDir) {
            case GradientDirection::Vertical: {
                // The pattern repeats every six stream vertices, two triangles to a quad: i = 7
                // gives k = 1 and vertex1, i = 9 gives k = 3 and vertex2.
                const size_t k = i % 6;
                c = (k == 0 || k == 1 || k == 5) ? vertex1 : vertex2;
                break;
            }
            case GradientDirection::Horizontal: {
                const size_t k = i % 6;
                c = (k == 0 || k == 4 || k == 5) ? vertex1 : vertex2;
                break;
            }
            case GradientDirection::DiagonalLeftToRight: {
                const size_t k = i % 4;
                c = k == 0 ? vertex1 : k == 2 ? vertex2 : blend55;
                break;
            }
            case GradientDirection::DiagonalRightToLeft: {
                const size_t k = i % 4;
                c = k == 1 ? vertex1 : k == 3 ? vertex2 : blend50;
                break;
            }
        }
        recolour(v, c);
    }
}

}  // namespace OrvendaFramework
