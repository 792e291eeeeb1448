#pragma once
// A list that one or more threads fill while others walk it. Add and Clear take the list's own
// lock (always the innermost lock); readers take none and read Count() first, then only the
// elements below it.
//
// Storage is a table of segments whose sizes double (capacity, 2 x capacity, 4 x ...). A segment
// never moves once made and the table is only appended to, so a reader that has read Count() can
// read every element below it while a writer grows the list. Elements are stored before the new
// count is published (release), and readers load the count with acquire ordering.
//
// Clear only resets the count: a reader still working from an older count can meet a writer
// refilling slot 0 onwards. For element types that fit a lock-free atomic (references, integers,
// enumerations) every slot is an atomic, so that meeting is well defined (the reader sees the old
// or the new value). Larger element types keep plain slots: lists of those must not be read with
// a count from before a Clear while another thread adds.
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>

namespace Kestrovan {

namespace detail {

template <typename T, bool = std::is_trivially_copyable_v<T>>
struct HasLockFreeAtomic : std::false_type {};
template <typename T>
struct HasLockFreeAtomic<T, true> : std::bool_constant<std::atomic<T>::is_always_lock_free> {};

}  // namespace detail

template <typename T>
class ThreadSafeList {
    static_assert(std::is_default_constructible_v<T>, "a removed slot is reset to the default value");

public:
    static constexpr std::int32_t DefaultCapacity = 32;
    static constexpr bool AtomicSlots = detail::HasLockFreeAtomic<T>::value;

    ThreadSafeList() : ThreadSafeList(DefaultCapacity) {}
    explicit ThreadSafeList(std::int32_t capacity) : firstSegmentSize(capacity > 0 ? capacity : 1) {
        EnsureSlot(0);
    }
    ThreadSafeList(const ThreadSafeList&) = delete;
    ThreadSafeList& operator=(const ThreadSafeList&) = delete;

    // Number of live elements (slots 0 to Count() - 1). Lock-free; acquire ordering.
    std::int32_t Count() const { return count.load(std::memory_order_acquire); }

    void Add(const T& item) {
        std::lock_guard lock(lockObject);
        const std::int32_t n = count.load(std::memory_order_relaxed);
        if (n == slotCount) {
            // May throw on exhausted memory before anything has changed.
            EnsureSlot(n);
            StoreSlot(n, item);
            ++slotCount;
            if (slotCount > storeLength.load(std::memory_order_relaxed)) {
                storeLength.store(slotCount, std::memory_order_release);
            }
        } else {
            StoreSlot(n, item);
        }
        count.store(n + 1, std::memory_order_release);
    }

    // Empties the live range in constant time; storage and the old slot contents stay.
    void Clear() {
        std::lock_guard lock(lockObject);
        count.store(0, std::memory_order_release);
    }

    // Linear scan of the live range, re-reading the count at every step. No lock.
    bool Contains(const T& item) const {
        for (std::int32_t i = 0; i < Count(); ++i) {
            if (LoadSlot(i) == item) return true;
        }
        return false;
    }

    // Order-keeping removal. No lock: only for lists no other thread touches meanwhile.
    // An index outside the live range is ignored.
    void RemoveAt(std::int32_t index) {
        const std::int32_t n = count.load(std::memory_order_acquire);
        if (index < 0 || index >= n) return;
        count.store(n - 1, std::memory_order_release);
        for (std::int32_t i = index; i < n - 1; ++i) StoreSlot(i, LoadSlot(i + 1));
        StoreSlot(n - 1, T{});
    }

    // Element i, for an i below a Count() the caller has read (or below PlainCount()).
    T operator[](std::int32_t index) const { return LoadSlot(index); }
    // Replaces an element inside the live range in place.
    void Set(std::int32_t index, const T& item) { StoreSlot(index, item); }

    // Plain-list view: appends to the backing store without touching the live range. Code that
    // uses this view reads with PlainCount() and the indexer; do not mix it with Add on one list.
    void PlainAdd(const T& item) {
        std::lock_guard lock(lockObject);
        const std::int32_t n = storeLength.load(std::memory_order_relaxed);
        EnsureSlot(n);
        StoreSlot(n, item);
        storeLength.store(n + 1, std::memory_order_release);
    }
    // Length of the backing store: slots ever filled by Add or PlainAdd.
    std::int32_t PlainCount() const { return storeLength.load(std::memory_order_acquire); }

    // Slots allocated so far; grows only when an Add finds every slot taken.
    std::int32_t Capacity() const {
        std::lock_guard lock(lockObject);
        std::int64_t total = 0;
        for (std::size_t k = 0; k < MaxSegments && owned[k]; ++k) total += SegmentSize(k);
        return static_cast<std::int32_t>(total);
    }

private:
    using Slot = std::conditional_t<AtomicSlots, std::atomic<T>, T>;
    // Doubling segments from size >= 1: 32 of them cover the whole 32-bit index range.
    static constexpr std::size_t MaxSegments = 32;

    std::int64_t SegmentSize(std::size_t k) const { return std::int64_t{firstSegmentSize} << k; }

    // Segment k holds indices [first * (2^k - 1), first * (2^(k+1) - 1)).
    std::size_t SegmentOf(std::int32_t index, std::int64_t& offset) const {
        const auto block =
            static_cast<std::uint64_t>(index) / static_cast<std::uint64_t>(firstSegmentSize) + 1;
        const auto k = static_cast<std::size_t>(std::bit_width(block) - 1);
        offset = index - ((std::int64_t{firstSegmentSize} << k) - firstSegmentSize);
        return k;
    }

    Slot& SlotAt(std::int32_t index) const {
        std::int64_t offset = 0;
        const std::size_t k = SegmentOf(index, offset);
        return segments[k].load(std::memory_order_acquire)[offset];
    }

    // Writer side, under the lock: makes the segment that holds index if it is missing.
    void EnsureSlot(std::int32_t index) {
        std::int64_t offset = 0;
        const std::size_t k = SegmentOf(index, offset);
        if (owned[k]) return;
        owned[k] = std::make_unique<Slot[]>(static_cast<std::size_t>(SegmentSize(k)));
        segments[k].store(owned[k].get(), std::memory_order_release);
    }

    T LoadSlot(std::int32_t index) const {
        if constexpr (AtomicSlots) {
            return SlotAt(index).load(std::memory_order_relaxed);
        } else {
            return SlotAt(index);
        }
    }
    void StoreSlot(std::int32_t index, const T& item) {
        if constexpr (AtomicSlots) {
            SlotAt(index).store(item, std::memory_order_relaxed);
        } else {
            SlotAt(index) = item;
        }
    }

    const std::int32_t firstSegmentSize;
    std::atomic<std::int32_t> count{0};
    std::int32_t slotCount = 0;  // under lockObject
    std::atomic<std::int32_t> storeLength{0};
    mutable std::mutex lockObject;
    std::array<std::unique_ptr<Slot[]>, MaxSegments> owned{};  // under lockObject
    mutable std::array<std::atomic<Slot*>, MaxSegments> segments{};
};

}  // namespace Kestrovan
