#pragma once
// Starts the advertising provider once consent is settled: test mode (only where allowed),
// the stored consent, no location check, caching of interstitials then rewarded videos, then
// initialise with the key, both kinds and the consent. Survives scene loads; regaining focus
// tells the provider the game resumed.
#include <string>

#include "engine/core/Component.h"

namespace Kestrovan {

class myAds : public engine::Component {
public:
    // Test adverts are for debug builds, tests and the local provider; never for players.
    static inline bool testModeAllowed = false;

    std::string AppKey;
    bool hasConsent = false;

    // Consent counts only with the terms accepted too.
    static bool StoredConsent();
    static bool TestMode();

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace Kestrovan
