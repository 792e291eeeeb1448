/*
 * Gives a behaviour without synced fields an empty state, the only one it accepts.
 */
#include "engine/net/NetworkBehaviour.h"

namespace engine {

bool NetworkBehaviour::OnSerialize(PackedWriter&, bool) {
    return false;
}

bool NetworkBehaviour::OnDeserialize(PackedReader& reader, bool) {
    return reader.AtEnd();
}

}  // namespace engine
