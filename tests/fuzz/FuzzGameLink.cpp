// The store reads the played slot only when it is destroyed; the fuzzer has no game data.
#include "saving/GameLink.h"

namespace Kestrovan::GameLink {
std::optional<std::int32_t> PlayedSlot() {
    return std::nullopt;
}
}  // namespace Kestrovan::GameLink
