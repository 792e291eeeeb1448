#pragma once
// Reader-writer lock for data that many worker threads read in their inner loops and the main
// thread changes a few times per frame (the chunk registry). A single shared mutex makes every
// reader write the same cache line, so four readers together did less than one alone; here each
// thread reads under its own stripe and a writer takes all stripes.
#include <array>
#include <atomic>
#include <cstddef>
#include <shared_mutex>

namespace Kestrovan {

class ChunkRegistryLock {
public:
    static constexpr std::size_t Stripes = 16;

    // Exclusive: every stripe, always in the same order.
    void lock() {
        for (auto& stripe : stripes) stripe.mutex.lock();
    }
    void unlock() {
        for (auto it = stripes.rbegin(); it != stripes.rend(); ++it) it->mutex.unlock();
    }
    // Shared: the calling thread's stripe only (the same one on lock and unlock).
    void lock_shared() { stripes[ThreadStripe()].mutex.lock_shared(); }
    void unlock_shared() { stripes[ThreadStripe()].mutex.unlock_shared(); }

private:
    struct alignas(64) Stripe {
        std::shared_mutex mutex;
    };

    static std::size_t ThreadStripe() {
        thread_local const std::size_t stripe = nextStripe.fetch_add(1, std::memory_order_relaxed) % Stripes;
        return stripe;
    }

    inline static std::atomic<std::size_t> nextStripe{0};
    std::array<Stripe, Stripes> stripes;
};

}  // namespace Kestrovan
