#include "screens/GameLayout.h"

#include <algorithm>

namespace Kestrovan::Screens {
namespace {

constexpr float ReferenceWidth = 1280.0f;
constexpr float ReferenceHeight = 720.0f;
constexpr float CellSize = 44.0f;
constexpr float CellGap = 4.0f;
constexpr float BottomMargin = 8.0f;
constexpr float BarGap = 6.0f;
constexpr float CrosshairSize = 24.0f;
constexpr float MapSize = 160.0f;
constexpr float Margin = 10.0f;
constexpr float CloseSize = 28.0f;

}  // namespace

float InterfaceScale(int width, int height) {
    const float scale =
        std::min(static_cast<float>(width) / ReferenceWidth, static_cast<float>(height) / ReferenceHeight);
    return std::max(0.5f, scale);
}

HudLayout LayoutHud(int width, int height) {
    HudLayout layout;
    const float s = InterfaceScale(width, height);
    layout.scale = s;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cell = CellSize * s, gap = CellGap * s;
    const float barWidth = QuickBarCells * cell + (QuickBarCells - 1) * gap;
    const float left = (w - barWidth) * 0.5f;
    const float bottom = BottomMargin * s;
    for (int i = 0; i < QuickBarCells; ++i)
        layout.cells[static_cast<std::size_t>(i)] = {left + static_cast<float>(i) * (cell + gap), bottom,
                                                     cell, cell};

    const float iconPitch = (HudLayout::IconSize + HudLayout::IconPadding) * s;
    const float barLength = iconPitch * HudLayout::BarIcons;
    const float iconHeight = HudLayout::IconSize * s;
    const float firstRow = bottom + cell + BarGap * s;
    const float secondRow = firstRow + iconHeight + BarGap * s;
    const float right = left + barWidth - barLength;
    layout.health = {left, firstRow, barLength, iconHeight};
    layout.armour = {left, secondRow, barLength, iconHeight};
    layout.hunger = {right, firstRow, barLength, iconHeight};
    layout.oxygen = {right, secondRow, barLength, iconHeight};

    const float cross = CrosshairSize * s;
    layout.crosshair = {(w - cross) * 0.5f, (h - cross) * 0.5f, cross, cross};
    const float map = MapSize * s, margin = Margin * s;
    layout.map = {w - margin - map, h - margin - map, map, map};
    const float close = CloseSize * s;
    layout.closeButton = {margin, h - margin - close, close, close};
    return layout;
}

}  // namespace Kestrovan::Screens
