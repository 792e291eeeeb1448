#include "engine/platform/AdsProvider.h"

#include <fmt/format.h>

namespace engine {

void AdsProvider::SetTesting(bool on) {
    ++calls;
    isTesting = on;
    Record(fmt::format("SetTesting({})", on));
}

void AdsProvider::DisableLocationCheck() {
    ++calls;
    Record("DisableLocationCheck");
}

void AdsProvider::SetAutoCache(std::int32_t kinds, bool on) {
    ++calls;
    Record(fmt::format("SetAutoCache({},{})", kinds, on));
}

void AdsProvider::Initialise(std::string_view appKey, std::int32_t kinds, bool consent) {
    ++calls;
    isInitialised = true;
    hasConsent = consent;
    // The key is no secret (it ships in every copy) but is kept out of the record all the same.
    Record(fmt::format("Initialise({} characters,{},{})", appKey.size(), kinds, consent));
}

void AdsProvider::SetConsent(bool consent) {
    ++calls;
    hasConsent = consent;
    Record(fmt::format("SetConsent({})", consent));
}

void AdsProvider::OnResume() {
    ++calls;
    Record("OnResume");
}

void AdsProvider::Show(std::int32_t kinds) {
    ++calls;
    ++shows;
    Record(fmt::format("Show({})", kinds));
}

}  // namespace engine
