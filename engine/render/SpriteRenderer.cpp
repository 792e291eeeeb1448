/*
 * Keeps one program-wide list of the enabled sprite renderers: OnEnable appends, OnDisable removes
 * while leaving the others in order, and All returns the live list.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}
}  // namespace

void SpriteRenderer::OnEnable() {
    Registry().push_back(this);
}

void SpriteRenderer::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return Registry();
}

}  // namespace engine
