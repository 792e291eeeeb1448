#pragma once
// A pooled effect shown on a creature: the mating effect above it, the flames of daylight
// burning. The herd manager's pools hand them out.
#include "base/PoolableObject.h"

namespace Kestrovan {

class AnimalEffectObject : public engine::Cloneable<AnimalEffectObject, PoolableObject> {};

}  // namespace Kestrovan
