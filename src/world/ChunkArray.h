#pragma once
// Fixed-length per-block arrays of a chunk and of its column. The main thread and the terrain,
// light and mesh workers read and write single elements without a lock, so every element is a relaxed atomic:
// a reader sees the old or the new value, never a torn one, and no access is a data race. On
// the platforms we ship, relaxed loads and stores compile to plain moves.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "world/ChunkArrayPool.h"

namespace Kestrovan {

template <typename T>
class ChunkArray {
    static_assert(std::atomic<T>::is_always_lock_free, "chunk array elements must be single words");

public:
    ChunkArray() = default;
    explicit ChunkArray(std::size_t length) { Allocate(length); }

    // Allocates length value-initialised elements. Main thread, before any worker sees the chunk.
    void Allocate(std::size_t length) {
        data = std::make_unique<std::atomic<T>[]>(length);
        length_ = length;
    }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }

    // No range check: the index formula of the chunk keeps callers inside.
    T operator[](std::size_t index) const { return data[index].load(std::memory_order_relaxed); }
    T Get(std::size_t index) const { return data[index].load(std::memory_order_relaxed); }
    void Set(std::size_t index, T value) { data[index].store(value, std::memory_order_relaxed); }
    // Stores desired only while the element still holds expected; true when it did.
    bool CompareExchange(std::size_t index, T expected, T desired) {
        return data[index].compare_exchange_strong(expected, desired, std::memory_order_acq_rel);
    }

    void Fill(T value) {
        for (std::size_t i = 0; i < length_; ++i) data[i].store(value, std::memory_order_relaxed);
    }

private:
    std::unique_ptr<std::atomic<T>[]> data;
    std::size_t length_ = 0;
};

// A per-block array of a chunk stored at the width its values need (Stored) and read as T.
// Elements are relaxed atomics like ChunkArray's. Storage comes from ChunkArrayPool on the first
// write that is not a zero; until then, and again after Release, the array reads zeros from the
// pool's shared block, so a chunk that holds nothing costs nothing.
template <typename T, typename Stored>
class PooledChunkArray {
    static_assert(std::atomic<Stored>::is_always_lock_free, "chunk array elements must be lock-free");
    static_assert(sizeof(std::atomic<Stored>) == sizeof(Stored), "atomic elements must pack");

public:
    PooledChunkArray() = default;
    ~PooledChunkArray() { Release(); }
    PooledChunkArray(const PooledChunkArray&) = delete;
    PooledChunkArray& operator=(const PooledChunkArray&) = delete;

    // Sets the length and gives any storage back (all zeros). Main thread, before the chunk is
    // handed to a worker.
    void Allocate(std::size_t length) {
        Release();
        length_ = length;
        data.store(ZeroStorage(), std::memory_order_release);
    }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    // True once the array holds storage of its own.
    bool HasStorage() const { return own.load(std::memory_order_acquire) != nullptr; }
    std::size_t StorageBytes() const { return HasStorage() ? length_ * sizeof(Stored) : 0; }

    // No range check: the index formula of the chunk keeps callers inside.
    T operator[](std::size_t index) const { return Get(index); }
    T Get(std::size_t index) const {
        return static_cast<T>(data.load(std::memory_order_acquire)[index].load(std::memory_order_relaxed));
    }
    // The elements as they are now, for a walk that reads many of them: valid while the reader
    // runs inside a ChunkArrayPool::ReadScope or on the main thread, and read only (a write
    // could land in the shared zeros).
    const std::atomic<Stored>* Data() const { return data.load(std::memory_order_acquire); }
    void Set(std::size_t index, T value) {
        const auto stored = static_cast<Stored>(value);
        std::atomic<Stored>* target = own.load(std::memory_order_acquire);
        if (target == nullptr) {
            // Zeros are what an unwritten array reads already.
            if (stored == Stored{}) return;
            target = Materialise();
        }
        target[index].store(stored, std::memory_order_relaxed);
    }

    // The element for a read-modify-write; gives the array storage first.
    std::atomic<Stored>& Writable(std::size_t index) {
        std::atomic<Stored>* target = own.load(std::memory_order_acquire);
        if (target == nullptr) target = Materialise();
        return target[index];
    }

    void Fill(T value) {
        const auto stored = static_cast<Stored>(value);
        if (stored == Stored{}) {
            Release();
            return;
        }
        std::atomic<Stored>* target = own.load(std::memory_order_acquire);
        if (target == nullptr) target = Materialise();
        for (std::size_t i = 0; i < length_; ++i) target[i].store(stored, std::memory_order_relaxed);
    }

    // Gives the storage back to the pool; the array reads zeros again. A writer racing this may
    // lose its write, as one racing a fill always could.
    void Release() {
        std::atomic<Stored>* previous = own.exchange(nullptr, std::memory_order_acq_rel);
        if (previous == nullptr) return;
        data.store(ZeroStorage(), std::memory_order_release);
        ChunkArrayPool::Instance().Release(reinterpret_cast<std::byte*>(previous), length_ * sizeof(Stored));
    }

private:
    std::atomic<Stored>* ZeroStorage() const {
        // Read through atomics only and never written: every write goes to owned storage.
        auto* zeros = const_cast<std::byte*>(
            ChunkArrayPool::Instance().Zeros(std::max<std::size_t>(length_, 1) * sizeof(Stored)));
        return reinterpret_cast<std::atomic<Stored>*>(zeros);
    }
    std::atomic<Stored>* Materialise() {
        auto* fresh = reinterpret_cast<std::atomic<Stored>*>(
            ChunkArrayPool::Instance().Acquire(std::max<std::size_t>(length_, 1) * sizeof(Stored)));
        std::atomic<Stored>* expected = nullptr;
        if (!own.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) {
            // Another writer was first.
            ChunkArrayPool::Instance().Release(reinterpret_cast<std::byte*>(fresh), length_ * sizeof(Stored));
            return expected;
        }
        data.store(fresh, std::memory_order_release);
        return fresh;
    }

    std::atomic<std::atomic<Stored>*> data{nullptr};
    std::atomic<std::atomic<Stored>*> own{nullptr};
    std::size_t length_ = 0;
};

// A per-block array like PooledChunkArray for values that only some blocks hold, in clusters (the
// facings of decorations and placed blocks near the ground): storage comes in pages of PageCells
// elements (eight layers of a 16-wide chunk), each from ChunkArrayPool on the first write to it
// that is not a zero. A chunk with a few turned blocks holds a page or two, not the whole array,
// and pages never written read zeros. Elements are relaxed atomics like PooledChunkArray's.
template <typename T, typename Stored, std::size_t PageCells = 2048>
class PagedChunkArray {
    static_assert(std::atomic<Stored>::is_always_lock_free, "chunk array elements must be lock-free");
    static_assert(sizeof(std::atomic<Stored>) == sizeof(Stored), "atomic elements must pack");

public:
    static constexpr std::size_t PageBytes = PageCells * sizeof(Stored);

    PagedChunkArray() = default;
    ~PagedChunkArray() { Release(); }
    PagedChunkArray(const PagedChunkArray&) = delete;
    PagedChunkArray& operator=(const PagedChunkArray&) = delete;

    // Sets the length and gives every page back (all zeros). Main thread, before the chunk is
    // handed to a worker. The page table of a chunk placed again stays where it is: a worker
    // that read it a moment before may still be looking.
    void Allocate(std::size_t length) {
        Release();
        const std::size_t count = (length + PageCells - 1) / PageCells;
        if (count != pageCount) {
            pages = std::make_unique<std::atomic<std::atomic<Stored>*>[]>(count);
            pageCount = count;
        }
        length_ = length;
    }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    bool HasStorage() const { return PagesHeld() > 0; }
    std::size_t StorageBytes() const { return PagesHeld() * PageBytes; }

    // No range check: the index formula of the chunk keeps callers inside.
    T operator[](std::size_t index) const { return Get(index); }
    T Get(std::size_t index) const {
        const std::atomic<Stored>* page = pages[index / PageCells].load(std::memory_order_acquire);
        return static_cast<T>(page == nullptr ? Stored{}
                                              : page[index % PageCells].load(std::memory_order_relaxed));
    }
    void Set(std::size_t index, T value) {
        const auto stored = static_cast<Stored>(value);
        std::atomic<std::atomic<Stored>*>& slot = pages[index / PageCells];
        std::atomic<Stored>* page = slot.load(std::memory_order_acquire);
        if (page == nullptr) {
            // Zeros are what a page never written reads already.
            if (stored == Stored{}) return;
            page = Materialise(slot);
        }
        page[index % PageCells].store(stored, std::memory_order_relaxed);
    }

    void Fill(T value) {
        const auto stored = static_cast<Stored>(value);
        if (stored == Stored{}) {
            Release();
            return;
        }
        for (std::size_t i = 0; i < length_; ++i) Set(i, value);
    }

    // Gives every page back to the pool; the array reads zeros again. A writer racing this may
    // lose its write, as one racing a fill always could.
    void Release() {
        for (std::size_t p = 0; p < pageCount; ++p) {
            std::atomic<Stored>* previous = pages[p].exchange(nullptr, std::memory_order_acq_rel);
            if (previous != nullptr)
                ChunkArrayPool::Instance().Release(reinterpret_cast<std::byte*>(previous), PageBytes);
        }
    }

private:
    std::size_t PagesHeld() const {
        std::size_t held = 0;
        for (std::size_t p = 0; p < pageCount; ++p)
            held += pages[p].load(std::memory_order_acquire) != nullptr;
        return held;
    }
    static std::atomic<Stored>* Materialise(std::atomic<std::atomic<Stored>*>& slot) {
        auto* fresh = reinterpret_cast<std::atomic<Stored>*>(ChunkArrayPool::Instance().Acquire(PageBytes));
        std::atomic<Stored>* expected = nullptr;
        if (!slot.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) {
            // Another writer was first.
            ChunkArrayPool::Instance().Release(reinterpret_cast<std::byte*>(fresh), PageBytes);
            return expected;
        }
        return fresh;
    }

    std::unique_ptr<std::atomic<std::atomic<Stored>*>[]> pages;
    std::size_t pageCount = 0;
    std::size_t length_ = 0;
};

// One flag per block, eight to a byte, in pooled storage like PooledChunkArray.
class ChunkBits {
public:
    void Allocate(std::size_t length) {
        length_ = length;
        bytes.Allocate((length + 7) / 8);
    }
    std::size_t size() const { return length_; }
    bool Get(std::size_t index) const { return ((bytes.Get(index >> 3) >> (index & 7)) & 1u) != 0; }
    bool operator[](std::size_t index) const { return Get(index); }
    // Bits of one byte are set by a read-modify-write loop, so two marks never undo each other.
    void Set(std::size_t index, bool value) {
        const auto bit = static_cast<std::uint8_t>(1u << (index & 7));
        if (value)
            bytes.Writable(index >> 3).fetch_or(bit, std::memory_order_relaxed);
        else if (bytes.HasStorage())
            bytes.Writable(index >> 3).fetch_and(static_cast<std::uint8_t>(~bit), std::memory_order_relaxed);
    }
    void Release() { bytes.Release(); }
    std::size_t StorageBytes() const { return bytes.StorageBytes(); }

private:
    PooledChunkArray<std::uint8_t, std::uint8_t> bytes;
    std::size_t length_ = 0;
};

// Values that only a few blocks of a chunk hold (block states, decoration offsets), kept as
// sorted (index, value) pairs behind a small lock. A chunk with none answers without the lock.
template <typename T>
class SparseChunkValues {
public:
    void Allocate(std::size_t length) {
        Clear();
        length_ = length;
    }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    std::size_t Count() const { return count.load(std::memory_order_acquire); }

    T Get(std::size_t index) const {
        if (count.load(std::memory_order_acquire) == 0) return T{};
        std::lock_guard guard(lock);
        const auto it = Find(index);
        return it != entries.end() && it->first == index ? it->second : T{};
    }
    T operator[](std::size_t index) const { return Get(index); }
    // A default value removes the block's entry.
    void Set(std::size_t index, const T& value) {
        std::lock_guard guard(lock);
        const auto it = Find(index);
        const bool found = it != entries.end() && it->first == index;
        if (value == T{}) {
            if (found) entries.erase(it);
        } else if (found) {
            it->second = value;
        } else {
            entries.insert(it, {static_cast<std::uint32_t>(index), value});
        }
        count.store(entries.size(), std::memory_order_release);
    }
    void Fill(const T& value) {
        if (value == T{}) {
            Clear();
            return;
        }
        for (std::size_t i = 0; i < length_; ++i) Set(i, value);
    }
    void Clear() {
        std::lock_guard guard(lock);
        entries.clear();
        entries.shrink_to_fit();
        count.store(0, std::memory_order_release);
    }
    std::size_t StorageBytes() const {
        std::lock_guard guard(lock);
        return entries.capacity() * sizeof(Entry);
    }
    // Moves every entry to newIndex(old index); one given a negative index is dropped. The map
    // must not send two entries to one index. Whole-chunk edits keep values with their blocks so.
    template <typename NewIndex>
    void Remap(NewIndex newIndex) {
        std::lock_guard guard(lock);
        std::vector<Entry> moved;
        moved.reserve(entries.size());
        for (const Entry& entry : entries) {
            const std::int64_t to = newIndex(static_cast<std::int32_t>(entry.first));
            if (to >= 0) moved.push_back({static_cast<std::uint32_t>(to), entry.second});
        }
        std::sort(moved.begin(), moved.end(),
                  [](const Entry& a, const Entry& b) { return a.first < b.first; });
        entries = std::move(moved);
        count.store(entries.size(), std::memory_order_release);
    }

private:
    using Entry = std::pair<std::uint32_t, T>;
    typename std::vector<Entry>::const_iterator Find(std::size_t index) const {
        return std::lower_bound(entries.begin(), entries.end(), index,
                                [](const Entry& e, std::size_t i) { return e.first < i; });
    }
    typename std::vector<Entry>::iterator Find(std::size_t index) {
        return std::lower_bound(entries.begin(), entries.end(), index,
                                [](const Entry& e, std::size_t i) { return e.first < i; });
    }

    mutable std::mutex lock;
    std::vector<Entry> entries;  // guarded by lock, sorted by index
    std::atomic<std::size_t> count{0};
    std::size_t length_ = 0;
};

// Decoration offset (x, y, z) and scale (w) of the few blocks a rule gave one; every other
// block has none (zero offset, unscaled).
using OffsetScaleArray = SparseChunkValues<glm::vec4>;

}  // namespace Kestrovan
