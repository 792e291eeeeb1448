#pragma once
// Base of everything an interface canvas draws (images, texts). A graphic builds its vertex
// stream in local space (OnPopulateMesh, then every IMeshModifier on its object, in component
// order) only when marked dirty: a change of colour, content or size. Moving it only rebatches.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    // Counts in pointer hits (EventSystem).
    bool raycastTarget = true;

    Color color() const { return colorValue; }
    void SetColor(const Color& c);
    RectTransform& rectTransform() const { return RectTransform::Of(gameObject()); }
    Canvas* canvas() const;

    // The vertices must be rebuilt (and the canvas rebatched).
    void SetVerticesDirty();
    bool verticesDirty() const { return dirty; }
    // The stream, rebuilt first when dirty or when the rectangle changed size: three vertices
    // per triangle, local space.
    const std::vector<UIVertex>& VertexStream();
    // The texture sampled (null: plain colour).
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }

    // True when the world point lies inside the rectangle (the pointer's hit test, after the
    // ray met the graphic's plane).
    virtual bool ContainsLocal(const Vector2& local) const { return rectTransform().rect().Contains(local); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;
    Graphic(const Graphic& other)
        : Component(other), raycastTarget(other.raycastTarget), colorValue(other.colorValue) {}
    // Default: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& helper);
    // A quad over r with uvs uv (corners in the VertexHelper order).
    void AddQuad(VertexHelper& helper, const Rect& r, const Rect& uv, const Color32& c) const;

private:
    Color colorValue = Color::white;
    bool dirty = true;
    Rect builtRect{};
    std::vector<UIVertex> stream;
};

}  // namespace engine
