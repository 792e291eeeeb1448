/*
 * Collects report fields from any thread in one locked registry and merges them into JSON on
 * request. A key holds either a stored value or a provider after Set or SetProvider, as each
 * erases the other kind.
 */
#include "scenes/RunReport.h"

#include <map>
#include <mutex>

namespace Kestrovan {
namespace {

struct Registry {
    std::mutex lock;
    nlohmann::json fields = nlohmann::json::object();
    std::map<std::string, RunReport::Provider, std::less<>> providers;
};

Registry& TheRegistry() {
    // Built on first use, so other static objects can report during start-up.
    static Registry registry;
    return registry;
}

}  // namespace

void RunReport::Set(std::string_view key, nlohmann::json value) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // Build writes provider values over stored ones, so a provider left here would hide the new
    // value.
    registry.providers.erase(std::string(key));
    registry.fields[std::string(key)] = std::move(value);
}

void RunReport::Add(std::string_view key, std::int64_t amount) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    nlohmann::json& field = registry.fields[std::string(key)];
    // A stored 5 plus 3 gives 8; a missing or text field counts as 0 and becomes 3.
    const std::int64_t current = field.is_number_integer() ? field.get<std::int64_t>() : 0;
    field = current + amount;
}

void RunReport::SetProvider(std::string_view key, Provider provider) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.fields.erase(std::string(key));
    registry.providers[std::string(key)] = std::move(provider);
}

void RunReport::Remove(std::string_view key) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.fields.erase(std::string(key));
    registry.providers.erase(std::string(key));
}

void RunReport::Clear() {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.fields = nlohmann::json::object();
    registry.providers.clear();
}

nlohmann::json RunReport::Build() {
    Registry& registry = TheRegistry();
    nlohmann::json report;
    // Providers run on copies, since one that calls Set would otherwise lock the same mutex twice.
    // What it sets then misses this report. An empty provider gives null.
    std::map<std::string, Provider, std::less<>> providers;
    {
        std::lock_guard guard(registry.lock);
        report = registry.fields;
        providers = registry.providers;
    }
    // Outside the lock: a provider may itself read state that logs or reports.
    for (const auto& [key, provider] : providers) report[key] = provider ? provider() : nullptr;
    return report;
}

engine::Status RunReport::Write(const std::filesystem::path& path) {
    return engine::Files::WriteAllText(path, Build().dump(2) + "\n");
}

}  // namespace Kestrovan
