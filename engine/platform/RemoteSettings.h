#pragma once
// Key-value settings fetched from a server (`--remote-settings URL`; none by default): a JSON
// object of at most 64 KiB. Until it arrives, and when it never does, every key reads as empty
// or false. Listeners subscribe for the "updated" notice and unsubscribe by their token.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class WebRequest;

class RemoteSettings {
public:
    using Token = std::uint64_t;

    // Starts the fetch (an address refused by the policy, or a failed fetch, logs one line and
    // leaves the settings empty).
    static void Fetch(const std::string& url);
    // Replaces the settings and tells the listeners (tests, and the fetch's end).
    static void Apply(const nlohmann::json& settings);
    // Back to no settings and no listeners.
    static void Reset();

    // A fetch has started and not ended yet.
    static bool pending();

    static std::string GetString(std::string_view key);
    static bool GetBool(std::string_view key);
    static bool HasKey(std::string_view key);

    static Token Subscribe(std::function<void()> listener);
    static void Unsubscribe(Token token);
    static std::size_t listenerCount();
};

}  // namespace engine
