#include "scenes/MiniMapWiring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "player/Player.h"
#include "screens/MiniMap.h"
#include "streaming/ChunkManager.h"

namespace Kestrovan {
namespace {

constexpr float Margin = 12.0f;
// Side as a share of the window's shorter side, within a size that stays readable.
constexpr float SideShare = 0.22f;
constexpr float MinSide = 96.0f;
constexpr float MaxSide = 256.0f;

}  // namespace

engine::Rect MiniMapRect(engine::Vector2 screen) {
    const float side = std::round(std::clamp(std::min(screen.x, screen.y) * SideShare, MinSide, MaxSide));
    return {screen.x - Margin - side, screen.y - Margin - side, side, side};
}

MiniMap& WireMiniMap(engine::Transform& hud, ChunkManager& manager, Player& player) {
    MiniMap& map = MiniMap::Create(hud);
    auto& root = engine::RectTransform::Of(map.transform().parent()->gameObject());
    const engine::Rect rect = MiniMapRect(engine::Vector2(static_cast<float>(engine::Screen::width),
                                                          static_cast<float>(engine::Screen::height)));
    // Anchored to the top-right corner, so a resized window keeps it there.
    root.SetAnchors(engine::Vector2(1.0f, 1.0f), engine::Vector2(1.0f, 1.0f));
    root.SetPivot(engine::Vector2(1.0f, 1.0f));
    root.SetSizeDelta(engine::Vector2(rect.width, rect.height));
    root.SetAnchoredPosition(engine::Vector2(-Margin, -Margin));
    // Only the first start and the starts after a reset run a worker; a second call is ignored.
    player.services.enteredWorld = [] {
        if (MiniMap::Instance != nullptr) MiniMap::Instance->StartUpdating();
    };
    manager.threadsRestarted = [] {
        if (MiniMap::Instance != nullptr) MiniMap::Instance->StartUpdating();
    };
    return map;
}

}  // namespace Kestrovan
