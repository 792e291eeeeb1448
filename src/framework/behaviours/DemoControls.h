#pragma once
// On-screen sliders and a toggle that drive a health bar and an armour bar (a demo panel).
#include "engine/core/Component.h"

namespace OrvendaFramework {

class IconProgressBar;
class SplitIconProgressBar;

class DemoControls : public engine::Cloneable<DemoControls> {
public:
    IconProgressBar* healthBar = nullptr;
    SplitIconProgressBar* splitArmourBar = nullptr;
    void OnGUI() override;
};

}  // namespace OrvendaFramework
