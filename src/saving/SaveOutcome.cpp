#include "saving/SaveOutcome.h"

#include <map>
#include <mutex>

namespace Kestrovan::SaveOutcome {

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, bool> lastWrite;  // path -> written
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void Record(const std::string& path, bool written) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.lastWrite[path] = written;
}

std::vector<std::string> FailedFiles() {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    std::vector<std::string> failed;
    for (const auto& [path, written] : registry.lastWrite)
        if (!written) failed.push_back(path);
    return failed;
}

bool AnyFailed() { return !FailedFiles().empty(); }

void Reset() {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.lastWrite.clear();
}

}  // namespace Kestrovan::SaveOutcome
