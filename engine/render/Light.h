#pragma once
// A light of the scene: the one directional light (sun or moon) and point lights (torches,
// lava). The world shaders take the first directional light and the nearest point lights.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Cloneable<Light> {
public:
    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    // Layers (bit 1 << layer) whose objects the light reaches; every layer by default.
    std::uint32_t cullingMask = 0xffffffffu;
    LightShadows shadows = LightShadows::None;
    // 0 (shadows leave full light) to 1 (a shadowed point gets none of this light).
    float shadowStrength = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled lights of active objects, in the order they were enabled.
    static const std::vector<Light*>& All();
    // RenderSettings::sun when set and enabled, else the first enabled directional light.
    static Light* Sun();
};

}  // namespace engine
