#pragma once
// Immediate-mode controls drawn through the Overlay, for debugging read-outs and demo panels
// (OnGUI). Rectangles are in GUI coordinates: pixels from the top-left of the screen, y down.
// GUILayout places controls one after another in nested vertical and horizontal groups; the
// outermost group starts at the top-left each frame. Controls answer the mouse of this frame:
// a slider follows the held primary button over it, a toggle flips on a press over it.
#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace engine {

struct GUIStyle {
    int fontSize = 14;
    Color textColor = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class GUI {
public:
    static void Label(const Rect& guiRect, std::string_view text, const GUIStyle& style = {});
    static float HorizontalSlider(const Rect& guiRect, float value, float min, float max);
    static bool Toggle(const Rect& guiRect, bool value, std::string_view text);
};

class GUILayout {
public:
    static constexpr float kRowHeight = 20.0f;
    static constexpr float kSliderWidth = 100.0f;

    // width < 0: as wide as what it holds.
    static void BeginVertical(float width = -1.0f);
    static void EndVertical();
    static void BeginHorizontal();
    static void EndHorizontal();
    // A gap along the current group.
    static void Space(float pixels);
    static void Label(std::string_view text, const GUIStyle& style = {});
    static float HorizontalSlider(float value, float min, float max);
    static bool Toggle(bool value, std::string_view text);
    // The rectangle the last control took (tests).
    static Rect lastRect();
};

}  // namespace engine
