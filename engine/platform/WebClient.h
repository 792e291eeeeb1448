#pragma once
// The game's web transfers: one libcurl multi handle, advanced without blocking in each frame's
// EarlyUpdate. `caFile` replaces the system's certificate authorities (tests use their own).
// Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class WebRequest;

class WebClient final : public EngineSystem {
public:
    static constexpr long TimeoutMilliseconds = 15000;
    static constexpr long MaxRedirects = 3;

    explicit WebClient(std::optional<std::string> caFile = std::nullopt);
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    static WebClient* Current();

    void EarlyUpdate() override { Poll(); }
    // Moves every transfer on and finishes those that ended.
    void Poll();

    // Requests that went out (those refused by the policy never count).
    std::int64_t requestsStarted() const { return started; }
    std::size_t running() const { return active.size(); }
    // The longest single poll so far.
    std::chrono::nanoseconds longestPoll() const { return longest; }

private:
    friend class WebRequest;

    void Start(const std::shared_ptr<WebRequest>& request);
    void Remove(WebRequest& request);
    void Finish(WebRequest& request, int result);

    void* multi = nullptr;
    std::optional<std::string> caFile;
    std::vector<std::shared_ptr<WebRequest>> active;
    std::int64_t started = 0;
    std::chrono::nanoseconds longest{0};
};

}  // namespace engine
