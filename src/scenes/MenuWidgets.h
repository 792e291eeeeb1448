#pragma once
// Small builders for the menu screens' parts, placed at window-pixel rectangles of MenuLayout.
// Groups fill their parent (so a part placed anywhere below a group keeps window coordinates);
// parts hang from the group's top-left corner.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "scenes/MenuLayout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class TextField;
class Transform;
}  // namespace engine

namespace TransitionalObjects {
class TransitionalObject;
}

namespace Kestrovan::MenuWidgets {

using MenuLayout::ScreenRect;

inline const engine::Color TextColour{0.12f, 0.12f, 0.14f, 1.0f};
inline const engine::Color LightText{0.95f, 0.95f, 0.97f, 1.0f};

// The interface sprite "ui/<name>.png" of the generated art, loaded once; a white one when it
// is missing (logged once).
const engine::Sprite& UiSprite(std::string_view name);

// A group that fills its parent.
engine::GameObject& Group(std::string name, engine::Transform& parent);
// Places the object at the rectangle of the window.
void Place(engine::GameObject& object, const ScreenRect& rect);

engine::Image& Panel(engine::Transform& parent, const ScreenRect& rect, std::string_view sprite = "panel");
engine::Image& Fill(engine::Transform& parent, const ScreenRect& rect, const engine::Color& colour);
engine::Text& Label(engine::Transform& parent, const ScreenRect& rect, std::string_view text, int size = 20,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                    const engine::Color& colour = TextColour);
engine::Button& MakeButton(engine::Transform& parent, const ScreenRect& rect, std::string_view text,
                           std::function<void()> onClick);
engine::Slider& MakeSlider(engine::Transform& parent, const ScreenRect& rect,
                           std::function<void(float)> onChange);
// A fade-in of the whole object (through a canvas group), `seconds` long; call while the
// object is inactive, before it first wakes.
TransitionalObjects::TransitionalObject& Appearance(engine::GameObject& object, float seconds);

engine::TextField& MakeField(engine::Transform& parent, const ScreenRect& rect, int characterLimit,
                             std::function<void()> onEndEdit);

}  // namespace Kestrovan::MenuWidgets
