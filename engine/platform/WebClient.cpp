#include "engine/platform/WebClient.h"

#include <curl/curl.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/UrlPolicy.h"
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {

WebClient* current = nullptr;

}  // namespace

WebClient::WebClient(std::optional<std::string> caFile) : caFile(std::move(caFile)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    if (current == nullptr) current = this;
}

WebClient::~WebClient() {
    if (current == this) current = nullptr;
    for (auto& request : active) {
        Remove(*request);
        request->current = WebRequest::State::Failed;
        request->problem = "the web client closed";
    }
    active.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

WebClient* WebClient::Current() {
    return current;
}

void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        request->current = WebRequest::State::Failed;
        request->problem = "no transfer handle";
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request->address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->cap));
    if (caFile) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile->c_str());
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* bytes, std::size_t size, std::size_t count, void* user) {
            auto& target = *static_cast<WebRequest*>(user);
            const std::size_t length = size * count;
            // Past the cap the transfer ends as a write error.
            if (target.data.size() + length > target.cap) return std::size_t{0};
            target.data.insert(target.data.end(), bytes, bytes + length);
            return length;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    request->handle = easy;
    request->client = this;
    curl_multi_add_handle(static_cast<CURLM*>(multi), easy);
    active.push_back(request);
    ++started;
}

void WebClient::Remove(WebRequest& request) {
    if (request.handle == nullptr) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(request.handle));
    curl_easy_cleanup(static_cast<CURL*>(request.handle));
    request.handle = nullptr;
    request.client = nullptr;
}

void WebClient::Finish(WebRequest& request, int result) {
    CURL* easy = static_cast<CURL*>(request.handle);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.statusCode = status;
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
        request.type = type;
    if (result == CURLE_OK) {
        request.current = WebRequest::State::Done;
    } else {
        request.current = WebRequest::State::Failed;
        request.problem = result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED
                              ? fmt::format("larger than {} bytes", request.cap)
                              : curl_easy_strerror(static_cast<CURLcode>(result));
    }
    Remove(request);
}

void WebClient::Poll() {
    if (active.empty()) return;
    const auto begin = std::chrono::steady_clock::now();
    int runningHandles = 0;
    curl_multi_perform(static_cast<CURLM*>(multi), &runningHandles);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (request != nullptr) Finish(*request, message->data.result);
    }
    // Callbacks last, on a copy: one may start another request.
    std::vector<std::shared_ptr<WebRequest>> ended;
    for (auto& request : active)
        if (request->isDone()) ended.push_back(request);
    std::erase_if(active, [](const auto& request) { return request->isDone(); });
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now() - begin));
    for (auto& request : ended) {
        auto callback = std::move(request->onFinished);
        if (callback) callback(*request);
    }
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, std::size_t maxBytes,
                                            std::function<void(const WebRequest&)> finished) {
    auto request = std::make_shared<WebRequest>();
    request->address = url;
    request->cap = maxBytes;
    request->onFinished = std::move(finished);
    if (auto problem = UrlPolicy::Problem(url)) {
        request->current = State::Failed;
        request->problem = *problem;
        return request;
    }
    WebClient* client = WebClient::Current();
    if (client == nullptr) {
        request->current = State::Failed;
        request->problem = "no web client";
        return request;
    }
    client->Start(request);
    return request;
}

void WebRequest::Abort() {
    onFinished = nullptr;
    if (client != nullptr) {
        WebClient* owner = client;
        owner->Remove(*this);
        std::erase_if(owner->active, [this](const auto& request) { return request.get() == this; });
    }
    if (current == State::Running) {
        current = State::Failed;
        problem = "aborted";
    }
}

}  // namespace engine
