/*
 * Keeps one shared list of enabled lights, filled and emptied by OnEnable and OnDisable, from
 * which Sun picks.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

void Light::OnEnable() {
    Registry().push_back(this);
}

void Light::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (RenderSettings::sun == this) RenderSettings::sun = nullptr;
}

const std::vector<Light*>& Light::All() {
    return Registry();
}

Light* Light::Sun() {
    auto& r = Registry();
    // The chosen sun counts only while it is in the list; otherwise the first directional light in
    // enabling order is taken, or null.
    if (RenderSettings::sun && std::find(r.begin(), r.end(), RenderSettings::sun) != r.end())
        return RenderSettings::sun;
    for (Light* l : r)
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

}  // namespace engine
