#pragma once
// Keyboard, mouse and named axes, read by game code on the main thread. The platform (SDL
// events, an input script, tests) feeds it: NewFrame() first in a frame, then the events, then
// UpdateAxes(dt). "Down"/"Up" hold for the one frame in which the change arrived.
//
// Pointer positions are in pixels with the origin at the bottom-left of the window.
// Axes follow the classic input manager: keys move an axis toward -1/0/1 at `sensitivity` units
// per second and back to 0 at `gravity`; `snap` jumps to 0 when the opposite key is pressed;
// mouse axes are the motion of the frame times `sensitivity` (unsmoothed).
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AxisKind { KeyOrButton, MouseMovement };

struct InputAxis {
    std::string name;
    AxisKind kind = AxisKind::KeyOrButton;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    bool snap = true;
    bool invert = false;
    int mouseAxis = 0;  // 0 x, 1 y, 2 wheel (MouseMovement)
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // 0 primary, 1 secondary, 2 middle, up to 6.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool anyKey();
    static bool anyKeyDown();

    static Vector3 mousePosition();
    // Wheel steps of this frame (y up is positive).
    static Vector2 mouseScrollDelta();
    // Pointer motion of this frame in pixels (y up is positive).
    static Vector2 mouseDelta();
    // Text typed this frame as UTF-8 (what a text field appends), besides the keys themselves.
    static const std::string& inputString();

    // Smoothed value in -1..1 for keys; an unknown name logs one error and reads 0.
    static float GetAxis(std::string_view name);
    // -1, 0 or 1 for keys; the same as GetAxis for the mouse.
    static float GetAxisRaw(std::string_view name);
    // Every axis and button reads as released until the next frame; held keys count again
    // only after they are pressed anew.
    static void ResetInputAxes();

    // Value of an on-screen control for an axis (touch sticks); GetAxis reads whichever of it
    // and the keys is further from 0. Zero removes the influence.
    static void SetVirtualAxis(std::string_view name, float value);
    // The key stops counting as held (and its Down of this frame is dropped) until it is
    // released: a press taken by an on-screen control does not also reach the game.
    static void Consume(KeyCode key);
    // Held on the device, consumed or not (for the control that consumed it).
    static bool GetKeyPhysical(KeyCode key);

    // Adds an axis or replaces the one of the same name.
    static void SetAxis(const InputAxis& axis);
    // Back to no keys held and the standard axes ("Horizontal", "Vertical", "Mouse X",
    // "Mouse Y", "Mouse ScrollWheel").
    static void Reset();

    // ---- feeding (platform, script player, tests) ----
    static void NewFrame();
    static void SetKey(KeyCode key, bool down);
    // Buttons 0..6 are also the keys Mouse0..Mouse6.
    static void SetMouseButton(int button, bool down);
    // Absolute pointer position in bottom-left pixels; the change adds to the frame's motion
    // unless the pointer is locked (then only the motion counts).
    static void SetMousePosition(const Vector2& position);
    static void AddMouseMotion(const Vector2& delta);
    static void AddScroll(const Vector2& delta);
    static void AddText(std::string_view text);
    static void UpdateAxes(float deltaTime);
};

}  // namespace engine
