#pragma once
// One download over https, carried by the WebClient's worker and finished by its poll each
// frame, never waited for.
// Certificates are verified, redirects followed (at most 3, https only), and the whole
// request gives up after 15 seconds. A body past `maxBytes` ends the request as failed.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebClient;

class WebRequest {
public:
    // Size caps of the game's downloads.
    static constexpr std::size_t SettingsCap = 64 * 1024;
    static constexpr std::size_t PictureCap = 4 * 1024 * 1024;
    static constexpr std::size_t VideoCap = 16 * 1024 * 1024;

    enum class State { Running, Done, Failed };

    // Starts a GET through the current client. The address must pass UrlPolicy: otherwise (or
    // with no client) the request is failed at once with the reason as its error, and nothing
    // goes out (and `finished` does not run). Otherwise `finished` runs on the main thread from
    // the poll that ends the transfer.
    static std::shared_ptr<WebRequest> Get(const std::string& url, std::size_t maxBytes,
                                           std::function<void(const WebRequest&)> finished = {});

    State state() const { return current; }
    bool isDone() const { return current != State::Running; }
    // HTTP status of the last response (0 if none came).
    long status() const { return statusCode; }
    const std::string& contentType() const { return type; }
    const std::vector<std::uint8_t>& body() const { return data; }
    const std::string& error() const { return aborted ? AbortedText() : problem; }
    const std::string& url() const { return address; }

    // Stops the transfer; the callback does not run.
    void Abort();

    // The client's worker writes received bytes through this; 0 past the cap ends the transfer.
    static std::size_t Receive(WebRequest& target, const char* bytes, std::size_t length);

private:
    friend class WebClient;

    static const std::string& AbortedText();

    std::string address;
    std::size_t cap = 0;
    State current = State::Running;
    long statusCode = 0;
    std::string type;
    std::vector<std::uint8_t> data;
    std::string problem;
    std::function<void(const WebRequest&)> onFinished;
    bool aborted = false;
    // Written by the client's worker until it hands the request back.
    bool succeeded = false;
    void* handle = nullptr;
    WebClient* client = nullptr;
};

}  // namespace engine
