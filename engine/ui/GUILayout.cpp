/*
 * Draws immediate-mode controls without keeping any control between frames. A GUILayout call
 * measures its control, Place advances the current group and returns a rectangle, and the GUI call
 * of the same name draws there; sliders and toggles return the new value, which the caller must
 * keep. One static LayoutState holds the open groups and starts over at its first use in a new
 * frame, so a Begin and its End belong in the same frame.
 */
#include "engine/ui/GUILayout.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Group {
    bool vertical = true;
    float x = 0.0f, y = 0.0f;  // top-left
    // Negative: the group takes the width of its content when it closes.
    float fixedWidth = -1.0f;
    float w = 0.0f, h = 0.0f;  // extent so far
};

struct LayoutState {
    std::int64_t frame = -1;
    std::vector<Group> groups;
    Rect last;
};

LayoutState& State() {
    static LayoutState s;
    if (s.frame != Time::frameCount) s = LayoutState{Time::frameCount, {}, {}};
    return s;
}

// Flips y: on a screen 600 high, a mouse at 580 from the bottom is 20 from the top.
Vector2 MouseGui() {
    const Vector3 m = Input::mousePosition();
    return {m.x, static_cast<float>(Screen::height) - m.y};
}

// The right and bottom edges are excluded, so two controls sharing an edge do not both answer.
bool Over(const Rect& r) {
    const Vector2 m = MouseGui();
    return m.x >= r.x && m.y >= r.y && m.x < r.x + r.width && m.y < r.y + r.height;
}

// Bottom-left overlay rectangle of a GUI rectangle.
Rect ToOverlay(const Rect& r) {
    // Screen height 600, y 20 and height 30 give a bottom edge of 600 - 20 - 30 = 550.
    return {r.x, static_cast<float>(Screen::height) - r.y - r.height, r.width, r.height};
}

float TextWidth(std::string_view text, int size) {
    auto font = FontAtlas::ForSize(size);
    return font ? font->MeasureWidth(text, static_cast<float>(size)) : 0.0f;
}

// Takes the next place of the current group for a control of this size.
Rect Place(float w, float h) {
    LayoutState& s = State();
    // A control outside any group opens a vertical one at the top-left.
    if (s.groups.empty()) s.groups.push_back(Group{});
    Group& g = s.groups.back();
    // Rows of height 20 in a vertical group at y 0 land at 0, 20 and 40, while the group's width
    // follows the widest.
    Rect r = g.vertical ? Rect(g.x, g.y + g.h, w, h) : Rect(g.x + g.w, g.y, w, h);
    if (g.vertical)
        g.h += h, g.w = std::max(g.w, w);
    else
        g.w += w, g.h = std::max(g.h, h);
    s.last = r;
    return r;
}

void Begin(bool vertical, float width) {
    LayoutState& s = State();
    Group g;
    g.vertical = vertical;
    // A nested group starts where its parent's next control would go; the parent itself advances
    // only in End.
    if (!s.groups.empty()) {
        const Group& p = s.groups.back();
        g.x = p.vertical ? p.x : p.x + p.w;
        g.y = p.vertical ? p.y + p.h : p.y;
    }
    g.fixedWidth = width;
    s.groups.push_back(g);
}

void End() {
    LayoutState& s = State();
    // The outermost group has no parent to take space in. Clearing also makes an End with nothing
    // open do nothing.
    if (s.groups.size() <= 1) {
        s.groups.clear();
        return;
    }
    Group g = s.groups.back();
    s.groups.pop_back();
    // Must follow the pop, so that the finished group is placed in its parent like a single
    // control.
    Place(g.fixedWidth >= 0.0f ? g.fixedWidth : g.w, g.h);
}

}  // namespace

void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
    auto font = FontAtlas::ForSize(style.fontSize);
    if (!font) return;
    // Read as a 3 by 3 grid, which relies on the order of TextAnchor's values: 5 gives 5 % 3 = 2,
    // right, and 5 / 3 = 1, middle.
    const int a = static_cast<int>(style.alignment);
    const Rect box = ToOverlay(r);
    // Measure the block so alignment inside the rectangle matches the retained Text.
    const float w = font->MeasureWidth(text, static_cast<float>(style.fontSize));
    float x = box.x;
    if (a % 3 == 1) x = box.x + (box.width - w) * 0.5f;
    if (a % 3 == 2) x = box.xMax() - w;
    float top = box.yMax();
    const float lineHeight =
        font->lineHeight() * static_cast<float>(style.fontSize) / static_cast<float>(font->pixelSize());
    if (a / 3 == 1) top = box.yMax() - (box.height - lineHeight) * 0.5f;
    if (a / 3 == 2) top = box.yMin() + lineHeight;
    Overlay::DrawText({x, top}, text, style.textColor, static_cast<float>(style.fontSize));
}

float GUI::HorizontalSlider(const Rect& r, float value, float min, float max) {
    if (Input::GetMouseButton(0) && Over(r) && r.width > 0.0f) {
        // For a slider at x 50 and 100 wide, a pointer at 75 gives t = 0.25, which is 2 in a range
        // of 0 to 8.
        const float t = std::clamp((MouseGui().x - r.x) / r.width, 0.0f, 1.0f);
        value = min + (max - min) * t;
    }
    const Rect box = ToOverlay(r);
    Overlay::DrawRect({box.x, box.y + box.height * 0.4f, box.width, box.height * 0.2f},
                      Color(0.3f, 0.3f, 0.3f, 0.9f));
    // Equal bounds would divide by zero, so the knob stays at the left. The clamp affects the knob
    // only, not the returned value.
    const float t = max == min ? 0.0f : std::clamp((value - min) / (max - min), 0.0f, 1.0f);
    Overlay::DrawRect({box.x + t * (box.width - 10.0f), box.y, 10.0f, box.height},
                      Color(0.85f, 0.85f, 0.85f, 1.0f));
    return value;
}

bool GUI::Toggle(const Rect& r, bool value, std::string_view text) {
    if (Input::GetMouseButtonDown(0) && Over(r)) value = !value;
    const Rect box = ToOverlay(r);
    Overlay::DrawRect({box.x + 2.0f, box.y + 2.0f, 16.0f, 16.0f}, Color(0.3f, 0.3f, 0.3f, 0.9f));
    if (value) Overlay::DrawRect({box.x + 6.0f, box.y + 6.0f, 8.0f, 8.0f}, Color::white);
    Label({r.x + 22.0f, r.y, r.width - 22.0f, r.height}, text);
    return value;
}

void GUILayout::BeginVertical(float width) {
    Begin(true, width);
}
void GUILayout::EndVertical() {
    End();
}
void GUILayout::BeginHorizontal() {
    Begin(false, -1.0f);
}
void GUILayout::EndHorizontal() {
    End();
}

void GUILayout::Space(float pixels) {
    // The gap has no size across the group, so it does not widen a column.
    LayoutState& s = State();
    const bool vertical = s.groups.empty() || s.groups.back().vertical;
    Place(vertical ? 0.0f : pixels, vertical ? pixels : 0.0f);
}

void GUILayout::Label(std::string_view text, const GUIStyle& style) {
    const Rect r = Place(TextWidth(text, style.fontSize) + 4.0f,
                         std::max(kRowHeight, static_cast<float>(style.fontSize) + 4.0f));
    GUI::Label(r, text, style);
}

float GUILayout::HorizontalSlider(float value, float min, float max) {
    return GUI::HorizontalSlider(Place(kSliderWidth, kRowHeight), value, min, max);
}

bool GUILayout::Toggle(bool value, std::string_view text) {
    // Keep in step with GUI::Toggle: 22 is where its text starts, and 14 is the default font size
    // it draws with.
    return GUI::Toggle(Place(22.0f + TextWidth(text, 14) + 4.0f, kRowHeight), value, text);
}

Rect GUILayout::lastRect() {
    return State().last;
}

}  // namespace engine
