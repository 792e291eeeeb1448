#include "screens/ScreenHistory.h"

#include "engine/core/Time.h"

namespace Kestrovan::Screens {
namespace {

struct History {
    std::string open = "None";
    std::vector<ScreenChange> entries;
};

History& TheHistory() {
    static History history;
    return history;
}

}  // namespace

void ScreenHistory::Append(std::string_view name) {
    auto& entries = TheHistory().entries;
    // Dropping from the front is rare (a thousand changes) and keeps the newest, which a run's
    // checks read.
    if (entries.size() >= MaxEntries)
        entries.erase(entries.begin(), entries.begin() + (entries.size() - MaxEntries + 1));
    entries.push_back({engine::Time::frameCount, std::string(name)});
}

void ScreenHistory::Record(std::string_view name) {
    TheHistory().open = std::string(name);
    Append(name);
}

void ScreenHistory::RecordSceneLoad(std::string_view sceneName) {
    Append(sceneName);
}

const std::string& ScreenHistory::Open() {
    return TheHistory().open;
}

std::span<const ScreenChange> ScreenHistory::Entries() {
    return TheHistory().entries;
}

void ScreenHistory::Clear() {
    TheHistory() = History{};
}

}  // namespace Kestrovan::Screens
