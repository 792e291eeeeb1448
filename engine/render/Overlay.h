#pragma once
// What the interface pass draws over the frame, in screen pixels from the bottom-left:
// - the canvases' batched lists (engine/ui submits one per canvas each frame, in its sorting
//   order; each is one draw call);
// - immediate-mode quads and debug text queued during the frame (OnGUI and earlier), drawn
//   after the canvases, in the order queued, as one more list.
// The null backend drops them.
#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TouchControls;

struct OverlayQuad {
    Rect screen;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color color = Color::white;
    std::shared_ptr<Texture2D> texture;  // null: plain colour
};

struct OverlayText {
    Vector2 position{0.0f};  // top-left of the first line
    std::string text;
    Color color = Color::white;
    float pixelSize = 16.0f;
};

// One queued item: a quad or a text (the other is empty).
struct OverlayItem {
    OverlayQuad quad;
    OverlayText text;
    bool isText = false;
};

class Overlay {
public:
    static void DrawTexture(const Rect& screen, std::shared_ptr<Texture2D> texture,
                            const Color& tint = Color::white);
    static void DrawSprite(const Sprite& sprite, const Rect& screen, const Color& tint = Color::white);
    static void DrawRect(const Rect& screen, const Color& color);
    // `position` is the top-left of the first line; "\n" starts a new line.
    static void DrawText(const Vector2& position, std::string_view text, const Color& color = Color::white,
                         float pixelSize = 16.0f);
    // The sticks and buttons, with the generated stick and button sprites.
    static void DrawTouchControls(const TouchControls& controls);

    // A canvas list for this frame; lists with equal sorting order keep the order submitted.
    static void SubmitCanvas(std::shared_ptr<const UiDrawList> list);
    // A canvas that goes takes its list back (nothing drawn it keeps alive).
    static void WithdrawCanvas(const UiDrawList* list);
    // The backend takes the frame's lists, sorted (and the queue starts empty again).
    static std::vector<std::shared_ptr<const UiDrawList>> TakeCanvases();
    // The same into `into` (emptied first), whose storage the queue keeps for the next frame: a
    // backend that holds on to one vector takes the lists without allocating.
    static void TakeCanvases(std::vector<std::shared_ptr<const UiDrawList>>& into);
    // The immediate items as one list (glyphs from the font atlas of their size). Empty when
    // nothing was queued.
    static void BuildImmediateList(const std::vector<OverlayItem>& items, UiDrawList& out);

    // The backend takes the frame's items (and the queue starts empty again).
    static std::vector<OverlayItem> TakeItems();
    static size_t QueuedCount();
};

// Immediate-mode text, as the classic engine's on-screen debug label.
class DebugText {
public:
    static void Draw(float x, float y, std::string_view text, const Color& color = Color::white,
                     float pixelSize = 16.0f) {
        Overlay::DrawText({x, y}, text, color, pixelSize);
    }
};

}  // namespace engine
