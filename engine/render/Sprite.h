#pragma once
// A rectangle of a texture drawn on screen (interface images, touch controls, icons).
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>

namespace engine {

struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect rect;                  // texture pixels, from the bottom-left
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rect
    float pixelsPerUnit = 100.0f;

    static Sprite Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                         const Vector2& pivot = {0.5f, 0.5f});
    // The whole image; a bad file gives the missing-texture pattern (logged by the loader).
    static Sprite Load(const std::filesystem::path& path);
    // Texture coordinates (0..1, bottom-left origin) of the rect.
    Rect uvRect() const;
};

}  // namespace engine
