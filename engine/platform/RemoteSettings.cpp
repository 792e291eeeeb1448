/*
 * Keeps one JSON object of settings in a function-local static and answers lookups from it. Fetch
 * starts a web request whose callback parses the body and hands it to Apply; Apply puts the new
 * values in place and then calls the listeners. The getters go through Find, so a missing key and
 * a value of the wrong type both give the empty answer.
 */
#include "engine/platform/RemoteSettings.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {

struct Listener {
    RemoteSettings::Token token;
    std::function<void()> call;
};

struct SettingsState {
    nlohmann::json values = nlohmann::json::object();
    std::vector<Listener> listeners;
    RemoteSettings::Token nextToken = 1;
    std::shared_ptr<WebRequest> fetch;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// The pointer leads into the stored object, so it holds only until Apply or Reset replaces the
// values.
const nlohmann::json* Find(std::string_view key) {
    const auto& values = State().values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

}  // namespace

void RemoteSettings::Fetch(const std::string& url) {
    auto request = WebRequest::Get(url, WebRequest::SettingsCap, [](const WebRequest& done) {
        if (done.state() != WebRequest::State::Done || done.status() != 200) {
            Debug::LogWarning(
                fmt::format("Remote settings not fetched: {}", done.state() == WebRequest::State::Done
                                                                   ? fmt::format("status {}", done.status())
                                                                   : done.error()));
            return;
        }
        const auto& body = done.body();
        // With exceptions off, broken JSON comes back as a discarded value. That is no object, so
        // it takes the same path as an array or a bare number, and the earlier values stay.
        nlohmann::json parsed = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
        if (!parsed.is_object()) {
            Debug::LogWarning("Remote settings ignored: not a JSON object");
            return;
        }
        Apply(parsed);
    });
    // A request refused before it starts comes back already failed and never runs the callback, so
    // its log line is written here.
    if (request->state() == WebRequest::State::Failed) {
        Debug::LogWarning(fmt::format("Remote settings not fetched: {}", request->error()));
        return;
    }
    State().fetch = std::move(request);
}

void RemoteSettings::Apply(const nlohmann::json& settings) {
    State().values = settings.is_object() ? settings : nlohmann::json::object();
    // A copy: a listener may unsubscribe while it is told.
    const std::vector<Listener> listeners = State().listeners;
    for (const auto& listener : listeners)
        if (listener.call) listener.call();
}

void RemoteSettings::Reset() {
    auto& state = State();
    // Aborted first, so that a late answer cannot fill the settings just cleared.
    if (state.fetch) state.fetch->Abort();
    state = SettingsState{};
}

bool RemoteSettings::pending() {
    const auto& fetch = State().fetch;
    return fetch && !fetch->isDone();
}

std::string RemoteSettings::GetString(std::string_view key) {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

// No conversion: the string "true" and the number 1 both read as false.
bool RemoteSettings::GetBool(std::string_view key) {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

bool RemoteSettings::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

RemoteSettings::Token RemoteSettings::Subscribe(std::function<void()> listener) {
    auto& state = State();
    const Token token = state.nextToken++;
    state.listeners.push_back({token, std::move(listener)});
    return token;
}

void RemoteSettings::Unsubscribe(Token token) {
    std::erase_if(State().listeners, [token](const Listener& listener) { return listener.token == token; });
}

std::size_t RemoteSettings::listenerCount() {
    return State().listeners.size();
}

}  // namespace engine
