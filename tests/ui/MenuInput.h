#pragma once
// Driving the menus frame by frame on a fake clock: idle frames, a click at a layout rectangle
// and a key press, each a press frame and a release frame.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "scenes/MenuLayout.h"

namespace uitest {

inline void StepFrames(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Input::NewFrame();
        engine.Step(0.02);
    }
}

// A press and release at the rectangle's centre; the rectangle is in window pixels from the
// bottom left, the pointer from the top left.
inline void ClickAt(engine::Engine& engine, const Kestrovan::MenuLayout::ScreenRect& rect,
                    float windowHeight) {
    const engine::Vector2 at(rect.CentreX(), windowHeight - rect.CentreY());
    for (const bool down : {true, false}) {
        engine::Input::NewFrame();
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(0, down);
        engine.Step(0.02);
    }
}

inline void PressKey(engine::Engine& engine, engine::KeyCode key) {
    for (const bool down : {true, false}) {
        engine::Input::NewFrame();
        engine::Input::SetKey(key, down);
        engine.Step(0.02);
    }
}

inline bool Shown(const engine::Component* screen) {
    return screen != nullptr && screen->gameObject().activeInHierarchy();
}

}  // namespace uitest
