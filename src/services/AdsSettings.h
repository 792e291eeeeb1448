#pragma once
// The advertising data of assets/ads.json: the provider's application key and the addresses of
// the privacy policy and the terms. A missing or bad file leaves them empty (logged); the game
// then starts the provider with an empty key and opens neither page.
#include <filesystem>
#include <string>

namespace Kestrovan {

struct AdsSettings {
    std::string appKey;
    std::string privacyUrl;
    std::string termsUrl;

    static AdsSettings Load(const std::filesystem::path& path);
    static const AdsSettings& Default();
};

}  // namespace Kestrovan
