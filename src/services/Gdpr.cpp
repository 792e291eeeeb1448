/*
 * Asks for the privacy terms and then for personalised adverts, stores both answers and moves on
 * to the next scene. Awake loads earlier answers, Start skips the questions they settle, and
 * Update turns keys into new ones. SaveConsent is the single way forward and does nothing until
 * both answers are known.
 */
#include "services/Gdpr.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AdvertisingLayer.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "services/ConsentKeys.h"

namespace Kestrovan {
namespace {

void Show(engine::GameObject* panel, bool shown) {
    if (panel != nullptr) panel->SetActive(shown);
}

// A panel that was not assigned counts as hidden, so its keys do nothing.
bool Shown(const engine::GameObject* panel) {
    return panel != nullptr && panel->activeSelf();
}

}  // namespace

void Gdpr::Awake() {
    Show(_panelGdpr, true);
    // The ads question waits for the terms.
    Show(_panelAds, false);
    LoadConsent();
}

void Gdpr::LoadConsent() {
    if (engine::PlayerPrefs::GetInt(ConsentKeys::Gdpr) == 1) gdprAccepted = true;
    // A missing key would read 0, the same as a refusal, so its presence is tested first. A stored
    // value other than 0 or 1 leaves the question open.
    if (engine::PlayerPrefs::HasKey(ConsentKeys::Ads)) {
        const int ads = engine::PlayerPrefs::GetInt(ConsentKeys::Ads, -1);
        if (ads == 0 || ads == 1) {
            adsConsent = ads == 1;
            adsAnswered = true;
        }
    }
}

void Gdpr::Start() {
    if (!gdprAccepted) return;
    Show(_panelGdpr, false);
    if (adsAnswered) {
        // Both answers are known (an older run stored them without the result): finish.
        SaveConsent();
    } else {
        Show(_panelAds, true);
    }
}

// The chain takes at most one answer a frame: the Return that opens the ads question cannot be
// followed by a Y in the same frame. The two page keys work whichever panel is up.
void Gdpr::Update() {
    if (Shown(_panelGdpr) && engine::Input::GetKeyDown(engine::KeyCode::Return))
        GdprAccept();
    else if (Shown(_panelAds) && engine::Input::GetKeyDown(engine::KeyCode::Y))
        AdsTrue();
    else if (Shown(_panelAds) && engine::Input::GetKeyDown(engine::KeyCode::N))
        AdsFalse();
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) OpenPrivacy();
    if (engine::Input::GetKeyDown(engine::KeyCode::T)) OpenTerms();
}

void Gdpr::OnGUI() {
    const engine::Color text(0.95f, 0.95f, 0.95f, 1.0f);
    const float top = static_cast<float>(engine::Screen::height) - 40.0f;
    if (Shown(_panelGdpr)) {
        engine::DebugText::Draw(40, top, "Before you play: please read and accept the privacy terms.", text);
        engine::DebugText::Draw(40, top - 30, "P: privacy policy   T: terms of use   Return: accept", text);
    } else if (Shown(_panelAds)) {
        engine::DebugText::Draw(40, top, "May adverts be chosen for you from how you use the game?", text);
        engine::DebugText::Draw(40, top - 30, "Y: allow   N: refuse", text);
    }
}

// Nothing is stored yet; leaving the game before the ads question is answered means the terms are
// asked again.
void Gdpr::GdprAccept() {
    gdprAccepted = true;
    Show(_panelGdpr, false);
    Show(_panelAds, true);
}

void Gdpr::AdsTrue() {
    AnswerAds(true);
}

void Gdpr::AdsFalse() {
    AnswerAds(false);
}

void Gdpr::AnswerAds(bool allowed) {
    // Without the terms there is no consent to give: the question is not open yet.
    if (!gdprAccepted) return;
    adsConsent = allowed;
    adsAnswered = true;
    Show(_panelAds, false);
    SaveConsent();
}

void Gdpr::SaveConsent() {
    if (!gdprAccepted || !adsAnswered) return;
    engine::PlayerPrefs::SetInt(ConsentKeys::Gdpr, 1);
    engine::PlayerPrefs::SetInt(ConsentKeys::Ads, adsConsent ? 1 : 0);
    engine::PlayerPrefs::SetInt(ConsentKeys::Result, 1);
    // The provider learns the answer, and the preferences are saved, before the scene changes.
    engine::AdvertisingLayer::Provider().SetConsent(adsConsent);
    engine::PlayerPrefs::Save();
    // With an unregistered scene the answers are still kept, but this scene stays.
    if (engine::SceneManager::IsRegistered(nextScene)) engine::SceneManager::LoadScene(nextScene);
}

void Gdpr::OpenPrivacy() {
    engine::OpenUrl::Open(_privacyUrl);
}

void Gdpr::OpenTerms() {
    engine::OpenUrl::Open(_termsUrl);
}

// Clears the stored answers and withdraws consent at the provider, but leaves this object's own
// flags as they are. The next LoadConsent finds no keys, so both questions are open again.
void Gdpr::ResetConsent() {
    engine::PlayerPrefs::DeleteKey(ConsentKeys::Gdpr);
    engine::PlayerPrefs::DeleteKey(ConsentKeys::Ads);
    engine::PlayerPrefs::DeleteKey(ConsentKeys::Result);
    engine::AdvertisingLayer::Provider().SetConsent(false);
    engine::PlayerPrefs::Save();
}

}  // namespace Kestrovan
