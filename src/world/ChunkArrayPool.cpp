#include "world/ChunkArrayPool.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace Kestrovan {
namespace {

// A thread inside a worker step must not wait for its own step to end.
thread_local int scopesEntered = 0;

}  // namespace

ChunkArrayPool& ChunkArrayPool::Instance() {
    // Never destroyed: detached workers may still return buffers while the process ends.
    static ChunkArrayPool* pool = new ChunkArrayPool();
    return *pool;
}

std::byte* ChunkArrayPool::Acquire(std::size_t bytes) {
    const std::size_t size = Rounded(bytes);
    std::byte* data = nullptr;
    {
        std::lock_guard guard(lock);
        for (std::size_t i = freeList.size(); i-- > 0;) {
            if (freeList[i].bytes != size) continue;
            data = freeList[i].data;
            pooledBytes -= size;
            freeList[i] = freeList.back();
            freeList.pop_back();
            break;
        }
    }
    if (data == nullptr) {
        data = static_cast<std::byte*>(std::aligned_alloc(64, size));
        if (data == nullptr) throw std::bad_alloc();
    }
    // No reader can see a buffer between its wait and this hand-out, so plain zeroing is safe;
    // the chunk publishes the pointer with a release store.
    std::memset(data, 0, size);
    inUse.fetch_add(size, std::memory_order_relaxed);
    return data;
}

void ChunkArrayPool::Release(std::byte* buffer, std::size_t bytes) {
    if (buffer == nullptr) return;
    const std::size_t size = Rounded(bytes);
    inUse.fetch_sub(size, std::memory_order_relaxed);
    std::lock_guard guard(lock);
    waitingNew.push_back({buffer, size});
    if (scopesEntered == 0) CollectLocked();
}

void ChunkArrayPool::Defer(std::function<void()> action) {
    if (!action) return;
    std::lock_guard guard(lock);
    deferredNew.push_back(std::move(action));
    if (scopesEntered == 0) CollectLocked();
}

const std::byte* ChunkArrayPool::Zeros(std::size_t bytes) {
    if (zeroBytes.load(std::memory_order_acquire) >= bytes) return zeroBlock.load(std::memory_order_acquire);
    std::lock_guard guard(lock);
    if (zeroBytes.load(std::memory_order_relaxed) < bytes) {
        // The old block stays: arrays may still point at it.
        const std::size_t size = Rounded(bytes);
        zeros.push_back(std::make_unique<std::byte[]>(size));
        zeroBlock.store(zeros.back().get(), std::memory_order_release);
        zeroBytes.store(size, std::memory_order_release);
    }
    return zeroBlock.load(std::memory_order_relaxed);
}

void ChunkArrayPool::Collect() {
    if (scopesEntered != 0) return;
    std::lock_guard guard(lock);
    CollectLocked();
}

void ChunkArrayPool::CollectLocked() {
    if (waitingNew.empty() && waitingOld.empty() && deferredNew.empty() && deferredOld.empty()) return;
    const int current = phase.load();
    const int previous = 1 - current;
    // Steps counted in the previous phase began before the buffers in waitingOld came back.
    if (active[previous].load() != 0) return;
    for (const Buffer& buffer : waitingOld) {
        if (pooledBytes + buffer.bytes <= capBytes) {
            freeList.push_back(buffer);
            pooledBytes += buffer.bytes;
        } else {
            Free(buffer);
        }
    }
    for (const auto& action : deferredOld) action();
    waitingOld.swap(waitingNew);
    waitingNew.clear();
    deferredOld.swap(deferredNew);
    deferredNew.clear();
    phase.store(previous);
    // With no step running at all, nothing can hold the newer ones either.
    if (active[0].load() == 0 && active[1].load() == 0 && (!waitingOld.empty() || !deferredOld.empty()))
        CollectLocked();
}

void ChunkArrayPool::Trim() {
    std::lock_guard guard(lock);
    for (const Buffer& buffer : freeList) Free(buffer);
    freeList.clear();
    pooledBytes = 0;
}

void ChunkArrayPool::SetCapBytes(std::size_t bytes) {
    std::lock_guard guard(lock);
    capBytes = bytes;
    while (pooledBytes > capBytes && !freeList.empty()) {
        pooledBytes -= freeList.back().bytes;
        Free(freeList.back());
        freeList.pop_back();
    }
}

std::size_t ChunkArrayPool::BytesPooled() const {
    std::lock_guard guard(lock);
    return pooledBytes;
}

std::size_t ChunkArrayPool::BuffersPooled() const {
    std::lock_guard guard(lock);
    return freeList.size();
}

void ChunkArrayPool::Free(const Buffer& buffer) {
    std::free(buffer.data);
}

ChunkArrayPool::ReadScope::ReadScope() {
    ChunkArrayPool& pool = Instance();
    while (true) {
        const int p = pool.phase.load();
        pool.active[p].fetch_add(1);
        // A phase change between the read and the count would leave this step uncounted.
        if (pool.phase.load() == p) {
            phase = p;
            break;
        }
        pool.active[p].fetch_sub(1);
    }
    ++scopesEntered;
}

ChunkArrayPool::ReadScope::~ReadScope() {
    --scopesEntered;
    Instance().active[phase].fetch_sub(1);
}

}  // namespace Kestrovan
