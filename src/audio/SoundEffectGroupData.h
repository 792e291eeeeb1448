#pragma once
// The sounds a group chooses among, each with equal chance.
#include <vector>

#include "blocks/SoundKind.h"

namespace Kestrovan {

struct SoundEffectGroupData {
    std::vector<SoundKind> members;
};

}  // namespace Kestrovan
