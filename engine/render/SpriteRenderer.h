#pragma once
// Shows one sprite on its object, tinted by a colour: item views, crack overlays. The sprite is
// held by value; an empty texture shows nothing. Drawn in the world as a quad in the object's
// local x-y plane, sized by the sprite's pixels per unit and placed by its pivot.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    Sprite sprite;
    Color color = Color::white;
    std::shared_ptr<Material> sharedMaterial;

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers of active objects, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& All();
};

}  // namespace engine
