#pragma once
// One synced field of a NetworkBehaviour: its value and its bit of the owner's dirty mask.
#include <cstdint>

#include "engine/net/NetworkBehaviour.h"

namespace engine {

template <class T>
class SyncVar {
public:
    constexpr SyncVar(std::uint32_t dirtyBit, T initial) : bit(dirtyBit), current(initial) {}

    const T& get() const { return current; }
    std::uint32_t dirtyBit() const { return bit; }

    // The synced assignment: stores the value and marks the owner dirty when it changed.
    void Set(NetworkBehaviour& owner, const T& value) {
        if (current == value) return;
        current = value;
        owner.SetDirtyBit(bit);
    }
    // A received value: stored, nothing marked.
    void Store(const T& value) { current = value; }

private:
    std::uint32_t bit;
    T current;
};

}  // namespace engine
