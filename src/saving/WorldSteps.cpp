/*
 * Runs the listed steps in order and counts those that return true; one that cannot run is logged
 * and the next still follows.
 */
#include "saving/WorldSteps.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace Kestrovan {

std::size_t RunWorldSteps(const WorldSteps& steps, std::string_view kind, bool final) {
    std::size_t ran = 0;
    for (const WorldStep& step : steps) {
        if (step.run && step.run(final)) {
            ++ran;
        } else {
            engine::Debug::LogError(fmt::format("{} step {} did not run: no instance", kind, step.name));
        }
    }
    return ran;
}

}  // namespace Kestrovan
