#pragma once

namespace engine {

// Resident memory of this process in megabytes, 0 where the platform does not tell.
double ResidentMegabytes();

}  // namespace engine
