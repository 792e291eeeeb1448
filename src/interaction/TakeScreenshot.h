#pragma once
// A placeholder component that takes itself out of the scene: its object is removed as soon as
// it starts. Main thread only.
#include "engine/core/Component.h"

namespace Kestrovan {

class TakeScreenshot : public engine::Cloneable<TakeScreenshot> {
public:
    TakeScreenshot() = default;
    TakeScreenshot(const TakeScreenshot&) = default;

    void Start() override;
};

}  // namespace Kestrovan
