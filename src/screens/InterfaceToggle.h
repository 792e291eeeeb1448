#pragma once
// The screenshot mode key: hides or shows the whole game interface (the screen manager's object)
// for a clean picture of the world. Sits on an object of its own, which stays active while the
// interface is hidden. Main thread only.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Kestrovan::Screens {

class InterfaceToggle : public engine::Cloneable<InterfaceToggle> {
public:
    engine::GameObject* interfaceObject = nullptr;

    InterfaceToggle() = default;
    InterfaceToggle(const InterfaceToggle&) = default;

    void Update() override;
};

}  // namespace Kestrovan::Screens
