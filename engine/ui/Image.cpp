/*
 * Builds the image as a single quad; without a sprite the texture coordinates span the full 0..1
 * square.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetNativeSize() {
    rectTransform().SetSizeDelta(spriteValue.rect.size());
}

void Image::OnPopulateMesh(VertexHelper& helper) {
    const Rect uv = hasSprite() ? spriteValue.uvRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    AddQuad(helper, rectTransform().rect(), uv, Color32(color()));
}

}  // namespace engine
