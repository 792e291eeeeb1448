#pragma once
// A sprite (or, without one, a plain colour) stretched over the rectangle.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
public:
    Image() = default;
    Image(const Image&) = default;

    const Sprite& sprite() const { return spriteValue; }
    bool hasSprite() const { return spriteValue.texture != nullptr; }
    void SetSprite(const Sprite& s) {
        spriteValue = s;
        SetVerticesDirty();
    }
    // The sprite's pixel size (0 without one).
    void SetNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override { return spriteValue.texture; }

protected:
    void OnPopulateMesh(VertexHelper& helper) override;

private:
    Sprite spriteValue;
};

}  // namespace engine
