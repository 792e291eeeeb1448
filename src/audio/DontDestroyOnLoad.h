#pragma once
// Keeps its object across scene loads, one object per `id`: a later copy with the same id
// (the scene built again) destroys itself at its start.
#include <cstdint>

#include "engine/core/Component.h"

namespace Kestrovan {

class DontDestroyOnLoad : public engine::Component {
public:
    std::int32_t id = 0;

    void Start() override;
};

}  // namespace Kestrovan
