/*
 * Chooses between the consent screen and the game's own first scene, and describes how the consent
 * screen is built. The choice rests on the stored result and the current provider, and changes
 * neither. RegisterConsentScene must run before Start can load "GDPR", since that name is
 * registered there.
 */
#include "services/loading.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdvertisingLayer.h"
#include "services/AdsSettings.h"
#include "services/ConsentKeys.h"
#include "services/Gdpr.h"

namespace Kestrovan {

std::string loading::FirstScene(std::string_view next) {
    // Any nonzero result counts as answered, so a player who refused ads still goes on to `next`.
    const bool asked = engine::PlayerPrefs::GetInt(ConsentKeys::Result, 0) != 0;
    if (engine::AdvertisingLayer::Provider().RequiresConsent() && !asked)
        return std::string(ConsentSceneName);
    return std::string(next);
}

void loading::Start() {
    engine::SceneManager::LoadScene(FirstScene(nextScene));
}

void RegisterConsentScene(std::string nextScene) {
    // `nextScene` is captured by value, because the builder can run after this function has
    // returned.
    engine::SceneManager::RegisterScene(std::string(loading::ConsentSceneName), [nextScene](engine::Scene&) {
        auto& screen = engine::GameObject::Create("Consent");
        auto& terms = engine::GameObject::Create("Privacy Terms Panel", &screen.transform());
        auto& ads = engine::GameObject::Create("Ads Panel", &screen.transform());
        auto& consent = screen.AddComponent<Gdpr>();
        consent._panelGdpr = &terms;
        consent._panelAds = &ads;
        consent._privacyUrl = AdsSettings::Default().privacyUrl;
        consent._termsUrl = AdsSettings::Default().termsUrl;
        consent.nextScene = nextScene;
    });
}

}  // namespace Kestrovan
