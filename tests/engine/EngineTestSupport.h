#pragma once
// Shared pieces of the engine tests: a fresh fake-clock engine per test and a component that
// records the hooks it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    // Declared before the engine: components still write to it while the engine tears down.
    std::vector<std::string> log;
    engine::Engine engine{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02}};
};

// Appends "<tag>:<Hook>" to the shared log for every lifecycle hook.
class Recorder : public engine::Cloneable<Recorder> {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : log(&log), tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }

    void Note(const char* hook) { log->push_back(tag + ":" + hook); }

    std::vector<std::string>* log;
    std::string tag;
};

}  // namespace enginetest
