/*
 * Holds the current provider in a function-local static, made on first use and never left null.
 */
#include "engine/platform/AdvertisingLayer.h"

namespace engine {
namespace {

std::unique_ptr<AdsProvider>& Slot() {
    static std::unique_ptr<AdsProvider> provider = std::make_unique<NullAdsProvider>();
    return provider;
}

}  // namespace

AdsProvider& AdvertisingLayer::Provider() {
    return *Slot();
}

void AdvertisingLayer::SetProvider(std::unique_ptr<AdsProvider> provider) {
    // Destroys the previous provider, so references from Provider() must not outlive this call.
    Slot() = provider ? std::move(provider) : std::make_unique<NullAdsProvider>();
}

}  // namespace engine
