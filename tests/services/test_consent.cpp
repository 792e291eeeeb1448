// The consent screen's answers across starts, the advertising start-up's calls, and the first
// scene chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdvertisingLayer.h"
#include "fixtures/TempDataFolder.h"
#include "services/ConsentKeys.h"
#include "services/Gdpr.h"
#include "services/loading.h"
#include "services/myAds.h"

namespace KestrovanTest {
namespace {

using Kestrovan::Gdpr;
namespace Keys = Kestrovan::ConsentKeys;

class ConsentTest : public ::testing::Test {
protected:
    Kestrovan::Testing::TempDataFolder folder;
    engine::LocalAdsProvider* ads = nullptr;
    int menuLoads = 0;

    ConsentTest() {
        auto provider = std::make_unique<engine::LocalAdsProvider>();
        ads = provider.get();
        engine::AdvertisingLayer::SetProvider(std::move(provider));
        engine::SceneManager::RegisterScene("Test Menu", [this](engine::Scene&) { ++menuLoads; });
    }
    ~ConsentTest() override { engine::AdvertisingLayer::SetProvider(nullptr); }

    // One start of the consent screen, built as the scene builds it (woken once wired);
    // `answer` runs on it after its first frame unless it went on to the menu at once.
    template <class Answer>
    void Start(engine::Engine& engine, Answer answer, bool& termsShown, bool& adsShown) {
        auto& screen = engine::GameObject::Create("Consent");
        screen.SetActive(false);
        auto& terms = engine::GameObject::Create("Terms", &screen.transform());
        auto& adsPanel = engine::GameObject::Create("Ads", &screen.transform());
        auto& consent = screen.AddComponent<Gdpr>();
        consent._panelGdpr = &terms;
        consent._panelAds = &adsPanel;
        consent.nextScene = "Test Menu";
        screen.SetActive(true);
        const int loadsBefore = menuLoads;
        engine.Step(1.0 / 60.0);
        if (menuLoads != loadsBefore) {
            termsShown = adsShown = false;
            return;
        }
        termsShown = terms.activeSelf();
        adsShown = adsPanel.activeSelf();
        answer(consent);
        engine.Step(1.0 / 60.0);
    }

    static int Stored(std::string_view key) {
        return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key) : -1;
    }
};

TEST_F(ConsentTest, AnswersAreStoredOnceBothExistAndAreNotAskedAgain) {
    struct Case {
        const char* name;
        void (*answer)(Gdpr&);
        int gdpr, ads, result;
        bool consentGiven;
    };
    const Case cases[] = {
        {"no answer", [](Gdpr&) {}, -1, -1, -1, false},
        {"terms only", [](Gdpr& g) { g.GdprAccept(); }, -1, -1, -1, false},
        {"accept", [](Gdpr& g) { g.GdprAccept(), g.AdsTrue(); }, 1, 1, 1, true},
        {"refuse", [](Gdpr& g) { g.GdprAccept(), g.AdsFalse(); }, 1, 0, 1, false},
        {"ads first", [](Gdpr& g) { g.AdsTrue(); }, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        menuLoads = 0;
        bool terms = false, adsPanel = false;
        {
            engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
            Start(engine, c.answer, terms, adsPanel);
            // First run: the terms and nothing else.
            EXPECT_TRUE(terms);
            EXPECT_FALSE(adsPanel);
        }
        EXPECT_EQ(Stored(Keys::Gdpr), c.gdpr);
        EXPECT_EQ(Stored(Keys::Ads), c.ads);
        EXPECT_EQ(Stored(Keys::Result), c.result);
        EXPECT_EQ(menuLoads, c.result == 1 ? 1 : 0);
        menuLoads = 0;
        // The stored answers survive a restart.
        engine::PlayerPrefs::Reload();
        EXPECT_EQ(Kestrovan::myAds::StoredConsent(), c.consentGiven);
        {
            engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
            Start(
                engine, [](Gdpr&) {}, terms, adsPanel);
        }
        // Until both answers are stored the terms come first again; after, nothing is asked.
        const bool termsAgain = c.result != 1;
        EXPECT_EQ(terms, termsAgain);
        EXPECT_FALSE(adsPanel);
        // Answered before: straight on.
        EXPECT_EQ(menuLoads, c.result == 1 ? 1 : 0);
        EXPECT_EQ(Kestrovan::loading::FirstScene("Test Menu"), c.result == 1 ? "Test Menu" : "GDPR");
    }
}

TEST_F(ConsentTest, ResetWithdrawsConsentAndAsksAgain) {
    {
        engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
        bool terms = false, adsPanel = false;
        Start(
            engine, [](Gdpr& g) { g.GdprAccept(), g.AdsTrue(); }, terms, adsPanel);
    }
    EXPECT_TRUE(ads->consent());
    Gdpr::ResetConsent();
    engine::PlayerPrefs::Reload();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Keys::Gdpr));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Keys::Ads));
    EXPECT_FALSE(ads->consent());
    EXPECT_EQ(Kestrovan::loading::FirstScene("Test Menu"), "GDPR");
}

TEST_F(ConsentTest, TheStartUpCallsTheProviderInOrderWithTheStoredConsent) {
    engine::PlayerPrefs::SetInt(Keys::Gdpr, 1);
    engine::PlayerPrefs::SetInt(Keys::Ads, 1);
    Kestrovan::myAds::testModeAllowed = true;
    {
        engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
        auto& object = engine::GameObject::Create("Advertising");
        object.AddComponent<Kestrovan::myAds>().AppKey = std::string(48, 'a');
        engine.Step(1.0 / 60.0);
        engine::Application::NotifyFocusChanged(false);
        engine::Application::NotifyFocusChanged(true);
        // A second copy (the scene built again) starts nothing.
        engine::GameObject::Create("Advertising").AddComponent<Kestrovan::myAds>();
        engine.Step(1.0 / 60.0);
        engine::AdvertisingLayer::Show(131);
    }
    Kestrovan::myAds::testModeAllowed = false;
    const std::vector<std::string> expected = {"SetTesting(true)",
                                               "DisableLocationCheck",
                                               "SetAutoCache(3,true)",
                                               "SetAutoCache(128,true)",
                                               "Initialise(48 characters,131,true)",
                                               "OnResume",
                                               "Show(131)"};
    EXPECT_EQ(ads->calls(), expected);
    EXPECT_EQ(ads->showRequests(), 1);
}

TEST_F(ConsentTest, TestModeNeedsADebugBuildOrPermissionAndAdsAloneAreNoConsent) {
    engine::PlayerPrefs::SetInt(Keys::Ads, 1);
    {
        engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
        engine::GameObject::Create("Advertising").AddComponent<Kestrovan::myAds>();
        engine.Step(1.0 / 60.0);
    }
    EXPECT_EQ(ads->testMode(), engine::Application::isDebugBuild);
    EXPECT_TRUE(ads->initialised());
    EXPECT_FALSE(ads->consent());
}

TEST_F(ConsentTest, TheNullProviderNeedsNoConsentScreen) {
    engine::AdvertisingLayer::SetProvider(nullptr);
    EXPECT_EQ(Kestrovan::loading::FirstScene("Test Menu"), "Test Menu");
    EXPECT_FALSE(engine::AdvertisingLayer::Provider().RequiresConsent());
}

}  // namespace
}  // namespace KestrovanTest
