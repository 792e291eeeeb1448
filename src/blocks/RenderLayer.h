#pragma once
// Render layer of a block: decides face culling between neighbours and which mesh its faces go into.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

enum class RenderLayer : std::int32_t {
    Solid = 0,
    SemiTransparent = 1,
    Transparent = 2,
};

inline constexpr auto RenderLayerNames = MakeEnumNames<RenderLayer>({
    {RenderLayer::Solid, "Solid"},
    {RenderLayer::SemiTransparent, "SemiTransparent"},
    {RenderLayer::Transparent, "Transparent"},
});
static_assert(RenderLayerNames.CoversValuesBelow(static_cast<std::size_t>(RenderLayer::Transparent) + 1));

constexpr std::string_view RenderLayerName(RenderLayer value) {
    return RenderLayerNames.ToString(value);
}

constexpr std::optional<RenderLayer> ParseRenderLayer(std::string_view name) {
    return RenderLayerNames.TryParse(name);
}

}  // namespace Kestrovan
