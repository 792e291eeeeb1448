#pragma once
// The game's web transfers: one libcurl multi handle driven by the client's own "Web" thread
// (connecting, the TLS handshakes and the transfer never take frame time); each frame's
// EarlyUpdate only hands over finished requests and runs their callbacks on the main thread.
// `caFile` replaces the system's certificate authorities (tests use their own). Every call but
// the worker's own is main thread only.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
    // Finishes the requests whose transfer ended, running their callbacks.
    void Poll();

    // Requests that went out (those refused by the policy never count).
    std::int64_t requestsStarted() const { return started; }
    std::size_t running() const { return active.size(); }
    // The longest single poll so far.
    std::chrono::nanoseconds longestPoll() const { return longest; }

private:
    friend class WebRequest;

    void Start(const std::shared_ptr<WebRequest>& request);
    void Abort(WebRequest& request);
    // The worker's side.
    void Work();
    void Begin(const std::shared_ptr<WebRequest>& request);
    void Release(WebRequest& request);
    void Record(WebRequest& request, int result);

    void* multi = nullptr;
    std::optional<std::string> caFile;
    // Main thread: requests not yet finished.
    std::vector<std::shared_ptr<WebRequest>> active;
    // Handed between the threads under `lock`.
    std::mutex lock;
    std::vector<std::shared_ptr<WebRequest>> toStart;
    std::vector<std::shared_ptr<WebRequest>> toAbort;
    std::vector<std::shared_ptr<WebRequest>> ended;
    // The worker's own: transfers in the multi handle.
    std::vector<std::shared_ptr<WebRequest>> transfers;
    std::atomic<bool> stopping{false};
    std::int64_t started = 0;
    std::chrono::nanoseconds longest{0};
    std::thread worker;
};

}  // namespace engine
