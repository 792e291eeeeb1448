#pragma once
// Developer tool: scales game time in steps of 10 % with O (faster) and I (slower), P pauses and
// resumes. Not part of the game's scenes; a developer adds it to one. The scale never leaves
// 0..1, also when resuming.
#include "engine/core/Component.h"

namespace OrvendaFramework {

class TimeController : public engine::Component {
public:
    inline static TimeController* Instance = nullptr;

    // Percent of normal speed.
    float timeScale = 100.0f;
    bool paused = false;

    void Start() override { Instance = this; }
    void Update() override;
    void OnDestroy() override;

    static void Activate();
    static void DeActivate();
};

}  // namespace OrvendaFramework
