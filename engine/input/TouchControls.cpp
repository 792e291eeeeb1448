/*
 * Lets one pointer work on-screen sticks and buttons. Update gives a press to the first control
 * under it, sticks before buttons, and that control keeps the pointer until release, even when it
 * leaves the circle.
 */
#include "engine/input/TouchControls.h"

#include "engine/input/Input.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {
// Lets captured_ hold either kind of control in one number: 3 is stick 3, 1003 is button 3. Stick
// indices must stay below this.
constexpr int kButtonBase = 1000;
}

bool VirtualStick::Contains(const Vector2& p) const {
    return glm::length(p - center) <= radius;
}

void VirtualStick::Press(const Vector2& p) {
    active_ = true;
    Drag(p);
}

void VirtualStick::Drag(const Vector2& p) {
    // A zero radius would divide by zero below.
    if (!active_ || radius <= 0.0f) return;
    Vector2 v = (p - center) / radius;
    float len = glm::length(v);
    // Clamped before rescaling, so a drag beyond the rim keeps its direction at length 1. With
    // radius 80 and dead zone 0.1, a pointer 44 to the right has length 0.55 and yields (0.55 -
    // 0.1) / 0.9 = 0.5.
    if (len > 1.0f) v /= len, len = 1.0f;
    // Rescale past the dead zone so the value still reaches 1 at the rim.
    if (len < deadZone)
        v = Vector2(0.0f);
    else if (deadZone > 0.0f && deadZone < 1.0f)
        v *= (len - deadZone) / (1.0f - deadZone) / len;
    value_ = v;
}

void VirtualStick::Release() {
    active_ = false;
    value_ = Vector2(0.0f);
}

bool VirtualButton::Contains(const Vector2& p) const {
    return glm::length(p - center) <= radius;
}

void TouchControls::Update() {
    if (!enabled) return;
    Vector2 p(Input::mousePosition());
    if (Input::GetMouseButtonDown(0) && captured_ < 0) {
        for (size_t i = 0; i < sticks.size() && captured_ < 0; ++i)
            if (sticks[i].Contains(p)) sticks[i].Press(p), captured_ = static_cast<int>(i);
        for (size_t i = 0; i < buttons.size() && captured_ < 0; ++i)
            if (buttons[i].Contains(p)) {
                buttons[i].pressed_ = true;
                Input::SetKey(buttons[i].key, true);
                captured_ = kButtonBase + static_cast<int>(i);
            }
        if (captured_ >= 0) Input::Consume(KeyCode::Mouse0);
    }
    if (captured_ >= 0 && !Input::GetKeyPhysical(KeyCode::Mouse0)) {
        if (captured_ < kButtonBase)
            sticks[static_cast<size_t>(captured_)].Release();
        else {
            auto& b = buttons[static_cast<size_t>(captured_ - kButtonBase)];
            b.pressed_ = false;
            Input::SetKey(b.key, false);
        }
        captured_ = -1;
    }
    if (captured_ >= 0 && captured_ < kButtonBase) sticks[static_cast<size_t>(captured_)].Drag(p);
    // Runs after the release above, so a stick just let go writes 0 to its axes.
    for (const auto& s : sticks) {
        Input::SetVirtualAxis(s.horizontalAxis, s.value().x);
        Input::SetVirtualAxis(s.verticalAxis, s.value().y);
    }
}

void TouchControls::ReleaseAll() {
    for (auto& s : sticks) s.Release();
    for (auto& b : buttons)
        if (b.pressed_) b.pressed_ = false, Input::SetKey(b.key, false);
    captured_ = -1;
}

}  // namespace engine
