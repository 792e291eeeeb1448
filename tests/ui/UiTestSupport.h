#pragma once
// A fake-clock engine with a 640 x 360 screen and one overlay canvas, helpers to build
// interface objects, and the pointer fed frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 640;
        engine::Screen::height = 360;
        // A free pointer: a locked one is not routed, and a screen test before may have locked it.
        engine::Cursor::lockState = engine::CursorLockMode::None;
        engine::Cursor::visible = true;
        engine::Input::Reset();
        engine::EventSystem::Reset();
        canvasObject = &engine::GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }

    // A rectangle under parent (the canvas by default), anchored at the parent's centre.
    engine::RectTransform& Rect(const std::string& name, engine::Vector2 size,
                                engine::Vector2 position = {0, 0}, engine::GameObject* parent = nullptr) {
        auto& go = engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = engine::RectTransform::Of(go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    engine::Image& ImageAt(const std::string& name, engine::Vector2 size, engine::Vector2 position = {0, 0},
                           engine::GameObject* parent = nullptr) {
        return Rect(name, size, position, parent).gameObject().AddComponent<engine::Image>();
    }

    // One frame with the pointer at `at` and the primary button held or not.
    void Frame(engine::Vector2 at, bool down = false, float dt = 0.02f) {
        engine::Input::NewFrame();
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(0, down);
        engine.Step(dt);
    }
    void Step(float dt = 0.02f, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::NewFrame();
            engine.Step(dt);
        }
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02}};
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
