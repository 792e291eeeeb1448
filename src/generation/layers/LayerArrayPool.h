#pragma once
// Scratch arrays for biome layer results. One pool per thread (thread_local state), so any thread
// may query a chain of its own without racing another; on one thread, a query followed by
// ReleaseAll must not overlap another query.
//
// Arrays keep whatever they held before; nothing is cleared. Once a query of a given shape has run
// on a thread, repeating it makes no new arrays.
#include <cstddef>
#include <span>

namespace Kestrovan {

class LayerArrayPool {
public:
    static constexpr int SmallArrayLength = 256;

    // An array of at least `length` ints, valid until the next ReleaseAll on this thread.
    static std::span<int> Acquire(int length);
    // Everything handed out since the previous call becomes available again.
    static void ReleaseAll();

    // Frees every array of this thread's pool, as when the thread starts (benchmarks of a cold
    // pool). No array handed out before may be used afterwards.
    static void FreeAll();

    // Length of large arrays made now (grows with the largest request seen).
    static int LargeArrayLength();
    // Arrays this thread's pool has made so far (for tests and benchmarks).
    static std::size_t ArraysMade();
};

}  // namespace Kestrovan
