/*
 * Runs HTTPS downloads on one worker thread and reports their ends on the main thread.
 * WebRequest::Get checks the address and passes the request to Start, which queues it for the
 * worker. Work begins queued transfers, drives them through the curl multi handle, records each
 * result and puts the request in `ended`; Poll collects from there, sets the final state and runs
 * the callback. The three queues are the only lists both threads touch, and `lock` guards them.
 * Shared pointers in the lists keep a request alive while curl holds a raw pointer to it.
 */
#include "engine/platform/WebClient.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/UrlPolicy.h"
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {

WebClient* current = nullptr;

// Longest wait of the worker for network activity before it looks at its lists again.
constexpr int WorkerWaitMilliseconds = 100;

std::size_t Append(char* bytes, std::size_t size, std::size_t count, void* user);

}  // namespace

WebClient::WebClient(std::optional<std::string> caFile) : caFile(std::move(caFile)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    // The first client made becomes the current one; a second leaves it in place.
    if (current == nullptr) current = this;
    // Started last, because the worker uses `multi` from its first round.
    worker = std::thread([this] {
        pthread_setname_np(pthread_self(), "Web");
        Work();
    });
}

WebClient::~WebClient() {
    if (current == this) current = nullptr;
    stopping = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi));
    // Joined before anything below: until then the worker may use the requests and the multi
    // handle. Requests still open are marked failed and let go of the client, but their callbacks
    // do not run.
    if (worker.joinable()) worker.join();
    for (auto& request : active) {
        request->current = WebRequest::State::Failed;
        request->problem = "the web client closed";
        request->client = nullptr;
    }
    active.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

WebClient* WebClient::Current() {
    return current;
}

void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
    request->client = this;
    active.push_back(request);
    ++started;
    {
        std::lock_guard guard(lock);
        toStart.push_back(request);
    }
    // Ends the worker's poll early; without it a new request could wait up to 100 ms. This curl
    // call may be made from another thread while the poll runs.
    curl_multi_wakeup(static_cast<CURLM*>(multi));
}

void WebClient::Abort(WebRequest& request) {
    // The search also yields the shared pointer that goes into the queue, so the request lives on
    // until the worker has let go of it. One no longer listed is already over.
    const auto found = std::find_if(active.begin(), active.end(),
                                    [&](const auto& entry) { return entry.get() == &request; });
    if (found == active.end()) return;
    {
        std::lock_guard guard(lock);
        toAbort.push_back(*found);
    }
    active.erase(found);
    request.client = nullptr;
    curl_multi_wakeup(static_cast<CURLM*>(multi));
}

void WebClient::Poll() {
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<WebRequest>> done;
    {
        std::lock_guard guard(lock);
        // A swap keeps the lock short, so the worker is not held up while requests are finished.
        done.swap(ended);
    }
    // An aborted request may still come back once; it is over already.
    std::erase_if(done, [](const auto& request) { return request->client == nullptr; });
    for (auto& request : done) {
        // `succeeded` speaks of the transfer, not of the HTTP status: a complete 404 answer is
        // Done, and the callback has to look at status().
        request->current = request->succeeded ? WebRequest::State::Done : WebRequest::State::Failed;
        request->client = nullptr;
        std::erase(active, request);
    }
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now() - begin));
    // Callbacks last: one may start another request.
    for (auto& request : done) {
        // Moved out so that it runs once. It can be empty by now if an earlier callback in this
        // batch aborted this request.
        auto callback = std::move(request->onFinished);
        if (callback) callback(*request);
    }
}

void WebClient::Work() {
    CURLM* handle = static_cast<CURLM*>(multi);
    while (!stopping.load()) {
        std::vector<std::shared_ptr<WebRequest>> starting;
        std::vector<std::shared_ptr<WebRequest>> aborting;
        {
            std::lock_guard guard(lock);
            starting.swap(toStart);
            aborting.swap(toAbort);
        }
        // Starts go before aborts: a request started and aborted between two rounds is then
        // already in `transfers`, where the abort finds it.
        for (auto& request : starting) Begin(request);
        for (auto& request : aborting) {
            const auto found = std::find(transfers.begin(), transfers.end(), request);
            if (found == transfers.end()) continue;
            Release(*request);
            transfers.erase(found);
        }
        int running = 0;
        curl_multi_perform(handle, &running);
        std::vector<std::shared_ptr<WebRequest>> finished;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(handle, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = std::find_if(transfers.begin(), transfers.end(), [&](const auto& request) {
                return request->handle == message->easy_handle;
            });
            if (found == transfers.end()) continue;
            // Record removes the easy handle, and curl's message does not outlive that, so
            // `message` must not be read after this call.
            Record(**found, message->data.result);
            finished.push_back(*found);
            transfers.erase(found);
        }
        if (!finished.empty()) {
            std::lock_guard guard(lock);
            ended.insert(ended.end(), finished.begin(), finished.end());
        }
        curl_multi_poll(handle, nullptr, 0, WorkerWaitMilliseconds, nullptr);
    }
    // Easy handles have to leave the multi handle before the destructor cleans it up.
    for (auto& request : transfers) Release(*request);
    transfers.clear();
}

void WebClient::Begin(const std::shared_ptr<WebRequest>& request) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        // Even this failure goes through `ended`, so the callback runs from Poll like any other.
        request->succeeded = false;
        request->problem = "no transfer handle";
        std::lock_guard guard(lock);
        ended.push_back(request);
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
    // Keeps curl from using signals for its timeouts, which is needed when it runs on several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Ends the transfer early when the server announces a larger size; Receive holds the limit
    // when no size is given.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->cap));
    if (caFile) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile->c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    // curl keeps this raw pointer. The entry in `transfers` keeps the request alive until its
    // handle is released.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    request->handle = easy;
    curl_multi_add_handle(static_cast<CURLM*>(multi), easy);
    transfers.push_back(request);
}

void WebClient::Release(WebRequest& request) {
    if (request.handle == nullptr) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(request.handle));
    curl_easy_cleanup(static_cast<CURL*>(request.handle));
    request.handle = nullptr;
}

// Everything is read before Release at the end, since the handle owns the content type string. The
// status stays 0 when no response came. A write error is reported as too large, because Receive
// refuses data past the cap.
void WebClient::Record(WebRequest& request, int result) {
    CURL* easy = static_cast<CURL*>(request.handle);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.statusCode = status;
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
        request.type = type;
    request.succeeded = result == CURLE_OK;
    if (!request.succeeded)
        request.problem = result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED
                              ? fmt::format("larger than {} bytes", request.cap)
                              : curl_easy_strerror(static_cast<CURLcode>(result));
    Release(request);
}

namespace {

std::size_t Append(char* bytes, std::size_t size, std::size_t count, void* user) {
    return WebRequest::Receive(*static_cast<WebRequest*>(user), bytes, size * count);
}

}  // namespace

// Called on the worker for each piece that arrives. With a cap of 10 and 8 bytes held, 2 more are
// kept, while 3 would make 11 and are refused whole.
std::size_t WebRequest::Receive(WebRequest& target, const char* bytes, std::size_t length) {
    // Past the cap the transfer ends as a write error.
    if (target.data.size() + length > target.cap) return 0;
    target.data.insert(target.data.end(), bytes, bytes + length);
    return length;
}

// Static, so the returned reference stays valid, and apart from `problem`, which the worker may be
// writing during an abort.
const std::string& WebRequest::AbortedText() {
    static const std::string text = "aborted";
    return text;
}

// Never returns null. A request refused here is already Failed and its callback never runs, so
// callers must check the state of what they get back.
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
    // Cleared first, so the callback cannot run after an abort, even if the transfer has just
    // ended.
    onFinished = nullptr;
    if (client != nullptr) client->Abort(*this);
    // The worker may still write the request's own fields: the main thread keeps to its flags.
    if (current == State::Running) {
        current = State::Failed;
        aborted = true;
    }
}

}  // namespace engine
