#pragma once
// On-screen sticks and buttons for touch screens, worked with the primary mouse button on
// desktop. A stick sets two named axes through Input::SetVirtualAxis; a button holds a key.
// The render layer draws them (engine::DrawTouchControls) from the geometry given here.
// Positions are bottom-left pixels, like Input::mousePosition.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <vector>

namespace engine {

struct VirtualStick {
    Vector2 center{0.0f};
    float radius = 80.0f;
    // Fraction of the radius that reads as 0.
    float deadZone = 0.1f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    // -1..1 on each axis, length at most 1.
    Vector2 value() const { return value_; }
    Vector2 knobPosition() const { return center + value_ * radius; }
    bool active() const { return active_; }

    bool Contains(const Vector2& p) const;
    void Press(const Vector2& p);
    void Drag(const Vector2& p);
    void Release();

private:
    Vector2 value_{0.0f};
    bool active_ = false;
};

struct VirtualButton {
    Vector2 center{0.0f};
    float radius = 40.0f;
    KeyCode key = KeyCode::Space;
    std::string label;

    bool pressed() const { return pressed_; }
    bool Contains(const Vector2& p) const;

private:
    friend class TouchControls;
    bool pressed_ = false;
};

class TouchControls {
public:
    std::vector<VirtualStick> sticks;
    std::vector<VirtualButton> buttons;
    bool enabled = false;

    // Reads the primary button and pointer from Input (after the frame's events, before
    // Input::UpdateAxes). A press that starts on a control is taken from the game.
    void Update();
    // Releases everything (disabling, losing focus).
    void ReleaseAll();

private:
    int captured_ = -1;  // stick index, or 1000 + button index, while the button is held
};

}  // namespace engine
