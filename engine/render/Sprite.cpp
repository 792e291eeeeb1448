/*
 * Builds sprites from a texture and a pixel rectangle, and converts that rectangle to texture
 * coordinates.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot) {
    Sprite s;
    s.texture = std::move(texture);
    s.rect = rect;
    s.pivot = pivot;
    return s;
}

Sprite Sprite::Load(const std::filesystem::path& path) {
    auto t = Texture2D::Load(path);
    t->mipmaps = false;
    t->wrapMode = TextureWrapMode::Clamp;
    // The size is read before the texture pointer is moved away below.
    Rect r(0.0f, 0.0f, static_cast<float>(t->width()), static_cast<float>(t->height()));
    return Create(std::move(t), r);
}

Rect Sprite::uvRect() const {
    if (!texture) return {0.0f, 0.0f, 1.0f, 1.0f};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // In a texture 128 wide, x 64 and width 32 become 0.5 and 0.25.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
