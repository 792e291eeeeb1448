#pragma once
// The advertising back end the game talks to. The calls are the ones a mobile advertising kit
// takes; what the provider does with them is its own. The base keeps what the report shows:
// whether it was initialised, with test mode and consent, and how many adverts were asked for.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Ad kinds, as a bit mask.
inline constexpr std::int32_t AdInterstitial = 3;
inline constexpr std::int32_t AdRewardedVideo = 128;

class AdsProvider {
public:
    virtual ~AdsProvider() = default;

    // "null", "local", ...
    virtual std::string_view name() const = 0;
    // Whether the user must be asked before the provider starts.
    virtual bool RequiresConsent() const = 0;

    void SetTesting(bool on);
    void DisableLocationCheck();
    void SetAutoCache(std::int32_t kinds, bool on);
    void Initialise(std::string_view appKey, std::int32_t kinds, bool consent);
    void SetConsent(bool consent);
    void OnResume();
    // Never waits for the advert.
    void Show(std::int32_t kinds);

    bool initialised() const { return isInitialised; }
    bool testMode() const { return isTesting; }
    bool consent() const { return hasConsent; }
    std::int64_t showRequests() const { return shows; }
    std::int64_t callCount() const { return calls; }

protected:
    // Each call, as "Name" or "Name(arguments)".
    virtual void Record(std::string_view call) = 0;

private:
    bool isInitialised = false;
    bool isTesting = false;
    bool hasConsent = false;
    std::int64_t shows = 0;
    std::int64_t calls = 0;
};

// The desktop default: shows nothing, asks nothing, only counts.
class NullAdsProvider final : public AdsProvider {
public:
    std::string_view name() const override { return "null"; }
    bool RequiresConsent() const override { return false; }

protected:
    void Record(std::string_view) override {}
};

// `--ads local`: behaves like a provider that needs consent and keeps every call in order, for
// tests and for trying the consent screens; it draws nothing and never goes online.
class LocalAdsProvider final : public AdsProvider {
public:
    std::string_view name() const override { return "local"; }
    bool RequiresConsent() const override { return true; }

    const std::vector<std::string>& calls() const { return recorded; }

protected:
    void Record(std::string_view call) override { recorded.emplace_back(call); }

private:
    std::vector<std::string> recorded;
};

}  // namespace engine
