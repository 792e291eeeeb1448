/*
 * Configures and initialises the shared advertising provider, then keeps its own object across
 * scene loads. The provider's initialised state decides which copy does this: a later copy
 * destroys its object and touches no setting. Every setting is made before Initialise.
 */
#include "services/myAds.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdvertisingLayer.h"
#include "services/ConsentKeys.h"

namespace Kestrovan {

bool myAds::StoredConsent() {
    // Both values must be exactly 1: terms 1 with ads 0 gives false.
    return engine::PlayerPrefs::GetInt(ConsentKeys::Gdpr) == 1 &&
           engine::PlayerPrefs::GetInt(ConsentKeys::Ads) == 1;
}

bool myAds::TestMode() {
    return engine::Application::isDebugBuild || testModeAllowed;
}

void myAds::Start() {
    engine::AdsProvider& ads = engine::AdvertisingLayer::Provider();
    // The scene built again brings a second copy: the provider is started once.
    if (ads.initialised()) {
        engine::Destroy(gameObject());
        return;
    }
    ads.SetTesting(TestMode());
    // Read once, before Initialise takes it; an answer stored later does not change `hasConsent`
    // here.
    hasConsent = StoredConsent();
    ads.DisableLocationCheck();
    ads.SetAutoCache(engine::AdInterstitial, true);
    ads.SetAutoCache(engine::AdRewardedVideo, true);
    ads.Initialise(AppKey, engine::AdInterstitial | engine::AdRewardedVideo, hasConsent);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void myAds::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) engine::AdvertisingLayer::Provider().OnResume();
}

}  // namespace Kestrovan
