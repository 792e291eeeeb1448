#pragma once
// Spendable counters of the framework, indexed by ResourceKind. Static and unguarded: main
// thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace OrvendaFramework {

enum class ResourceKind : std::int32_t { PlayerScore = 0, AIScore = 1 };

struct ResourceCounter {
    std::int32_t available = 0;
    std::int32_t spent = 0;
    std::int32_t currentTotal = 0;
    std::int32_t total = 0;
    bool TrySpend(std::int32_t amount);
};

class ResourceManager {
public:
    static inline std::vector<ResourceCounter> resources;
    static void Initialise() { resources.assign(2, ResourceCounter{}); }
    static void ResetCurrentTotals();
    // False (nothing changes) for an index without a counter.
    static bool SpendResource(int index, std::int32_t amount);
    static bool SpendResource(std::int32_t amount) { return SpendResource(0, amount); }
    // The amount available of a kind; 0 without a counter.
    static std::int32_t Amount(ResourceKind kind);
};

}  // namespace OrvendaFramework
