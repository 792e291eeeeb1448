#pragma once
// The two-step consent screen: accept the privacy terms, then allow or refuse personalised
// ads. The ads question comes only after the terms. Both answers are stored (a refusal as 0, so
// it is not asked again), with "result_gdpr" once both exist; then the provider hears the answer
// and the game goes on to `nextScene`. Keys: Return accepts the terms, Y allows, N refuses,
// P and T open the privacy policy and the terms.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Kestrovan {

class Gdpr : public engine::Component {
public:
    bool gdprAccepted = false;
    bool adsConsent = false;
    std::string _privacyUrl;
    std::string _termsUrl;
    engine::GameObject* _panelGdpr = nullptr;
    engine::GameObject* _panelAds = nullptr;
    // Where the game goes once both questions are answered.
    std::string nextScene = "Menu Scene";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void GdprAccept();
    void AdsTrue();
    void AdsFalse();
    void OpenPrivacy();
    void OpenTerms();

    // Forgets the stored answers and withdraws consent from the provider (the options' reset).
    static void ResetConsent();

private:
    void LoadConsent();
    void SaveConsent();
    void AnswerAds(bool allowed);

    bool adsAnswered = false;
};

}  // namespace Kestrovan
