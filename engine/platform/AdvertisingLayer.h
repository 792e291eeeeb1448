#pragma once
// The game's one way to the advertising provider: the null provider unless the start chose
// another. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/platform/AdsProvider.h"

namespace engine {

class AdvertisingLayer {
public:
    static AdsProvider& Provider();
    // Null brings back the null provider.
    static void SetProvider(std::unique_ptr<AdsProvider> provider);
    // Asks for an advert of the kinds and returns at once; the answer is not waited for.
    static void Show(std::int32_t kinds) { Provider().Show(kinds); }
};

}  // namespace engine
