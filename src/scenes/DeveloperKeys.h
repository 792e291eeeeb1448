#pragma once
// Keys that jump to day (B) or night (N) and start a shower (V), for play-testing and scripted
// runs, until the input actions carry them.
#include "engine/core/Component.h"

namespace Kestrovan {

class DeveloperKeys : public engine::Component {
public:
    void Update() override;
};

}  // namespace Kestrovan
