#pragma once
// A pooled object carrying a light; chunks attach these to the light-giving blocks they hold.
#include "base/BlockPosition.h"
#include "base/PoolableObject.h"
#include "engine/core/Component.h"
#include "engine/render/Light.h"

namespace Kestrovan {

class PooledLight : public engine::Cloneable<PooledLight, PoolableObject> {
public:
    // The light component on the same object; set where the light template is built.
    engine::Light* light = nullptr;
    // The world block the light belongs to while it is handed out.
    BlockPosition block;

    // A copy made from a light template points at its own light, not the template's.
    void OnCloned(const engine::CloneMap& map) override { light = map.Map(light); }
};

}  // namespace Kestrovan
