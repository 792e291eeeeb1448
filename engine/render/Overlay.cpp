/*
 * Collects a frame's interface drawing in two static queues, one for immediate quads and texts and
 * one for canvas lists. The Draw calls append items, and the Take calls swap a queue out and leave
 * it empty. BuildImmediateList then turns the taken items into triangles over a shared texture
 * array. Nothing locks the queues, so calls must not overlap between threads.
 */
#include "engine/render/Overlay.h"

#include "engine/input/TouchControls.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/UiTextureArray.h"

#include <algorithm>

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
    // An item over the limit vanishes without a message, and QueuedCount stays at the limit.
    if (Queue().size() < kMaxItems) Queue().push_back(std::move(item));
}

// Loads each file once and keeps the result. The reference points into a vector that may move when
// another file is added, so use it before the next UiSprite call, as DrawTouchControls does.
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
    // The text is copied, as the caller's view may be gone by the time the frame is drawn.
    item.text = {position, std::string(text), color, pixelSize};
    Push(std::move(item));
}

void Overlay::DrawTouchControls(const TouchControls& controls) {
    if (!controls.enabled) return;
    for (const auto& s : controls.sticks) {
        // A rect starts at its lower-left corner: centre (100, 100) with radius 50 gives {50, 50,
        // 100, 100}. The base is queued before the knob so that the knob lies on top.
        DrawSprite(UiSprite("stick_base.png"),
                   {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius});
        // Half the knob's width: a stick of radius 100 gets a knob 90 pixels wide.
        float k = s.radius * 0.45f;
        Vector2 p = s.knobPosition();
        DrawSprite(UiSprite("stick_knob.png"), {p.x - k, p.y - k, 2 * k, 2 * k});
    }
    for (const auto& b : controls.buttons) {
        Color tint = b.pressed() ? Color(0.7f, 0.7f, 0.7f, 1.0f) : Color::white;
        DrawSprite(UiSprite("touch_button.png"),
                   {b.center.x - b.radius, b.center.y - b.radius, 2 * b.radius, 2 * b.radius}, tint);
        // Text hangs down from its top-left, so starting 8 above the centre puts a 16-pixel line
        // around the middle. The width is not measured; the label starts half a radius to the
        // left.
        if (!b.label.empty())
            DrawText({b.center.x - b.radius * 0.5f, b.center.y + 8.0f}, b.label, Color::white, 16.0f);
    }
}

namespace {
std::vector<std::shared_ptr<const UiDrawList>>& Canvases() {
    static std::vector<std::shared_ptr<const UiDrawList>> lists;
    return lists;
}
}  // namespace

void Overlay::SubmitCanvas(std::shared_ptr<const UiDrawList> list) {
    // A frame nobody draws (no render backend) must not pile lists up: each list is queued once.
    if (!list || std::find(Canvases().begin(), Canvases().end(), list) != Canvases().end()) return;
    Canvases().push_back(std::move(list));
}

void Overlay::WithdrawCanvas(const UiDrawList* list) {
    std::erase_if(Canvases(), [list](const auto& queued) { return queued.get() == list; });
}

std::vector<std::shared_ptr<const UiDrawList>> Overlay::TakeCanvases() {
    std::vector<std::shared_ptr<const UiDrawList>> out;
    TakeCanvases(out);
    return out;
}

// The sort compares with a strict less-than, so equal lists are not swapped: orders 3, 1, 3 become
// 1, 3, 3 with the earlier 3 still ahead.
void Overlay::TakeCanvases(std::vector<std::shared_ptr<const UiDrawList>>& into) {
    // Has to come before the swap, or the lists from the last call would go back into the queue.
    into.clear();
    into.swap(Canvases());
    // A stable insertion sort: a handful of lists, and no scratch buffer as std::stable_sort takes.
    for (std::size_t i = 1; i < into.size(); ++i)
        for (std::size_t j = i; j > 0 && into[j]->sortingOrder < into[j - 1]->sortingOrder; --j)
            std::swap(into[j], into[j - 1]);
}

void Overlay::BuildImmediateList(const std::vector<OverlayItem>& items, UiDrawList& out) {
    out.vertices.clear();
    auto& atlas = UiTextureArray::Shared();
    auto quad = [&](const Rect& s, const Rect& t, const Color& c, const UiTextureRegion& region) {
        Color32 c32(c);
        auto vert = [&](float x, float y, float u, float v) {
            UiDrawVertex d;
            d.x = x, d.y = y, d.color = c32;
            // Coordinates within one texture become coordinates within its region of the array.
            // With the layer stored per vertex, quads of different textures can share one list.
            Vector2 m = region.Map({u, v});
            d.u = m.x, d.v = m.y, d.layer = static_cast<float>(region.layer);
            out.vertices.push_back(d);
        };
        // Two triangles, both clockwise with y upward: upper left, upper right, lower right, then
        // lower right, lower left, upper left.
        vert(s.xMin(), s.yMax(), t.xMin(), t.yMax());
        vert(s.xMax(), s.yMax(), t.xMax(), t.yMax());
        vert(s.xMax(), s.yMin(), t.xMax(), t.yMin());
        vert(s.xMax(), s.yMin(), t.xMax(), t.yMin());
        vert(s.xMin(), s.yMin(), t.xMin(), t.yMin());
        vert(s.xMin(), s.yMax(), t.xMin(), t.yMax());
    };
    for (const auto& it : items) {
        if (!it.isText) {
            quad(it.quad.screen, it.quad.uv, it.quad.color, atlas.Find(it.quad.texture));
            continue;
        }
        // The atlas is picked by the nearest whole size, so 15.5 uses 16, while Layout still
        // receives the exact size. Text without a font is skipped.
        auto font = FontAtlas::ForSize(static_cast<int>(it.text.pixelSize + 0.5f));
        if (!font) continue;
        const UiTextureRegion region = atlas.Find(font->texture());
        for (const auto& g : font->Layout(it.text.text, it.text.position, it.text.pixelSize))
            quad(g.screen, g.uv, it.text.color, region);
    }
    // Raised for an empty item list too, since the old vertices were cleared all the same.
    ++out.version;
}

std::vector<OverlayItem> Overlay::TakeItems() {
    std::vector<OverlayItem> out;
    // The queue gives up its storage as well, so it grows from nothing again next frame.
    out.swap(Queue());
    return out;
}

size_t Overlay::QueuedCount() {
    return Queue().size();
}

}  // namespace engine
