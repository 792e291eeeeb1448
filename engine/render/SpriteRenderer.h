#pragma once
// Shows one sprite on its object, tinted by a colour: item views, crack overlays. The sprite is
// held by value; an empty texture shows nothing.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    Sprite sprite;
    Color color = Color::white;
    std::shared_ptr<Material> sharedMaterial;

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;
};

}  // namespace engine
