#pragma once
// A pooled effect shown on a creature or where one blew up: the hearts of mating above it, the
// flames of daylight burning round it, the blast's smoke. Its particles start afresh each time
// the pool hands it out, with `burst` of them at once, from wherever it was put by then.
#include <cstdint>

#include "base/PoolableObject.h"

namespace Kestrovan {

class AnimalEffectObject : public engine::Cloneable<AnimalEffectObject, PoolableObject> {
public:
    std::int32_t burst = 0;

    void OnEnable() override;
    void Update() override;

private:
    bool restart = false;
};

}  // namespace Kestrovan
