#pragma once
// Render layer of a block: decides face culling between neighbours and which mesh its faces go into.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrovan {

enum class RenderLayer : std::int32_t {
    Solid = 0,
    SemiTransparent = 1,
    Transparent = 2,
};

constexpr std::string_view RenderLayerName(RenderLayer value) {
    switch (value) {
        case RenderLayer::Solid:
            return "Solid";
        case RenderLayer::SemiTransparent:
            return "SemiTransparent";
        case RenderLayer::Transparent:
            return "Transparent";
    }
    return {};
}

constexpr std::optional<RenderLayer> ParseRenderLayer(std::string_view name) {
    for (int i = 0; i <= 2; ++i) {
        if (RenderLayerName(static_cast<RenderLayer>(i)) == name) return static_cast<RenderLayer>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan
