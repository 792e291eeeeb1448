#pragma once
// Storage of the chunks' per-block arrays: zeroed byte buffers handed out on a chunk's first
// write, taken back when the chunk is released, kept for reuse up to a cap and freed beyond it.
//
// A worker may still hold a pointer into a buffer that its chunk has just given back (it read
// the pointer a moment before the release). So a returned buffer is neither reused nor freed at
// once: it waits until every worker step that was running when it came back has ended (two
// phase counters, the worker steps enter one with a ReadScope). Collect, from any thread that is
// not inside a ReadScope, moves the buffers whose wait is over to the free list or frees them.
//
// Unwritten arrays read a shared, never written block of zeros, so a chunk that is placed but
// not generated holds no storage of its own and reads as Uncalculated, dark and unturned.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrovan {

class ChunkArrayPool {
public:
    // Bytes the free list keeps for reuse; returned buffers beyond it are freed.
    static constexpr std::size_t DefaultCapBytes = 24u << 20;

    static ChunkArrayPool& Instance();

    // A zeroed buffer of the size (rounded up to 64 bytes). Any thread.
    std::byte* Acquire(std::size_t bytes);
    // Gives a buffer back; it is reused or freed once no worker step can still read it.
    void Release(std::byte* buffer, std::size_t bytes);
    // Runs the action (which frees something workers may be reading) with the same wait.
    void Defer(std::function<void()> action);
    // Read-only zeros of at least the size; never freed.
    const std::byte* Zeros(std::size_t bytes);

    // Moves buffers whose wait is over on; called by the main thread every frame and by Release.
    void Collect();
    // Frees the free list (tests, the end of a world).
    void Trim();
    void SetCapBytes(std::size_t bytes);

    // Marks a worker step: buffers returned while it runs outlive it.
    class ReadScope {
    public:
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        int phase = -1;
    };

    // Bytes handed out and not given back; bytes in the free list; buffers in the free list.
    std::size_t BytesInUse() const { return inUse.load(std::memory_order_relaxed); }
    std::size_t BytesPooled() const;
    std::size_t BuffersPooled() const;

private:
    struct Buffer {
        std::byte* data = nullptr;
        std::size_t bytes = 0;
    };
    static std::size_t Rounded(std::size_t bytes) { return (bytes + 63) & ~std::size_t{63}; }
    static void Free(const Buffer& buffer);
    void CollectLocked();

    mutable std::mutex lock;
    std::vector<Buffer> freeList;                     // guarded by lock
    std::vector<Buffer> waitingNew;                   // returned since the last phase change; guarded by lock
    std::vector<Buffer> waitingOld;                   // returned before it; guarded by lock
    std::vector<std::function<void()>> deferredNew;   // as waitingNew; guarded by lock
    std::vector<std::function<void()>> deferredOld;   // as waitingOld; guarded by lock
    std::vector<std::unique_ptr<std::byte[]>> zeros;  // guarded by lock, only grows
    std::atomic<const std::byte*> zeroBlock{nullptr};
    std::atomic<std::size_t> zeroBytes{0};
    std::size_t pooledBytes = 0;             // guarded by lock
    std::size_t capBytes = DefaultCapBytes;  // guarded by lock
    std::atomic<std::size_t> inUse{0};
    std::atomic<int> phase{0};
    std::atomic<int> active[2]{};
};

}  // namespace Kestrovan
