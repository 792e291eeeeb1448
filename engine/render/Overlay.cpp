#include "engine/render/Overlay.h"

#include "engine/input/TouchControls.h"

#include <filesystem>
#include "BuildPaths.h"

namespace engine {
namespace {

std::vector<OverlayItem>& Queue() {
    static std::vector<OverlayItem> items;
    return items;
}

// Items beyond this in one frame are dropped: a runaway loop must not eat the memory.
constexpr size_t kMaxItems = 200000;

void Push(OverlayItem item) {
    if (Queue().size() < kMaxItems) Queue().push_back(std::move(item));
}

const Sprite& UiSprite(const char* file) {
    struct Entry {
        std::string name;
        Sprite sprite;
    };
    static std::vector<Entry> cache;
    for (const auto& e : cache)
        if (e.name == file) return e.sprite;
    cache.push_back({file, Sprite::Load(std::filesystem::path(KV_BUILD_DIR) / "art" / "ui" / file)});
    return cache.back().sprite;
}

}  // namespace

void Overlay::DrawTexture(const Rect& screen, std::shared_ptr<Texture2D> texture, const Color& tint) {
    OverlayItem item;
    item.quad.screen = screen;
    item.quad.texture = std::move(texture);
    item.quad.color = tint;
    Push(std::move(item));
}

void Overlay::DrawSprite(const Sprite& sprite, const Rect& screen, const Color& tint) {
    OverlayItem item;
    item.quad.screen = screen;
    item.quad.uv = sprite.uvRect();
    item.quad.texture = sprite.texture;
    item.quad.color = tint;
    Push(std::move(item));
}

void Overlay::DrawRect(const Rect& screen, const Color& color) {
    DrawTexture(screen, nullptr, color);
}

void Overlay::DrawText(const Vector2& position, std::string_view text, const Color& color, float pixelSize) {
    OverlayItem item;
    item.isText = true;
    item.text = {position, std::string(text), color, pixelSize};
    Push(std::move(item));
}

void Overlay::DrawTouchControls(const TouchControls& controls) {
    if (!controls.enabled) return;
    for (const auto& s : controls.sticks) {
        DrawSprite(UiSprite("stick_base.png"),
                   {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius});
        float k = s.radius * 0.45f;
        Vector2 p = s.knobPosition();
        DrawSprite(UiSprite("stick_knob.png"), {p.x - k, p.y - k, 2 * k, 2 * k});
    }
    for (const auto& b : controls.buttons) {
        Color tint = b.pressed() ? Color(0.7f, 0.7f, 0.7f, 1.0f) : Color::white;
        DrawSprite(UiSprite("touch_button.png"),
                   {b.center.x - b.radius, b.center.y - b.radius, 2 * b.radius, 2 * b.radius}, tint);
        if (!b.label.empty())
            DrawText({b.center.x - b.radius * 0.5f, b.center.y + 8.0f}, b.label, Color::white, 16.0f);
    }
}

std::vector<OverlayItem> Overlay::TakeItems() {
    std::vector<OverlayItem> out;
    out.swap(Queue());
    return out;
}

size_t Overlay::QueuedCount() {
    return Queue().size();
}

}  // namespace engine
