#pragma once
// A component whose state the host sends to its clients. The state is a set of synced fields,
// each with one bit of the dirty mask: the first message a client gets holds the whole state,
// later ones the mask and the fields it marks. Scene objects are numbered by the network manager
// in the order they are added (the same on both sides); players are numbered by the host.
// Main thread only.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/net/PackedReader.h"
#include "engine/net/PackedWriter.h"

namespace engine {

class NetworkBehaviour : public Component {
public:
    std::uint32_t netId = 0;
    // This process hosts the session.
    bool isServer = false;
    // This process plays in the session (the host does too, through its local client).
    bool isClient = false;
    // The player object this process controls.
    bool isLocalPlayer = false;
    // Set while a synced field's change hook runs, so that the hook's own assignment only stores.
    bool syncVarHookGuard = false;

    // The session started for this object: on a client once its initial state is applied.
    virtual void OnStartClient() {}
    // The whole state when initialState is set, else the dirty mask and the fields it marks.
    // Returns whether anything was written that a client must hear.
    virtual bool OnSerialize(PackedWriter& writer, bool initialState);
    // Reads what OnSerialize wrote. False when the bytes are not exactly such a state (to their
    // end); nothing changes then.
    virtual bool OnDeserialize(PackedReader& reader, bool initialState);

    std::uint32_t DirtyBits() const { return dirtyBits; }
    void SetDirtyBit(std::uint32_t bit) { dirtyBits |= bit; }
    void ClearAllDirtyBits() { dirtyBits = 0; }

protected:
    NetworkBehaviour() = default;
    NetworkBehaviour(const NetworkBehaviour& other) : Component(other) {}

private:
    std::uint32_t dirtyBits = 0;
};

}  // namespace engine
