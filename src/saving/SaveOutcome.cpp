/*
 * Keeps one process-wide record of how each save path last fared and which paths are protected.
 * Callers reach it through free functions that fetch the shared Registry and hold its mutex for
 * the whole access. Record overwrites a path's earlier result, so FailedFiles lists only paths
 * whose newest write failed.
 */
#include "saving/SaveOutcome.h"

#include <map>
#include <mutex>
#include <set>

namespace Kestrovan::SaveOutcome {

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, bool> lastWrite;  // path -> written
    std::set<std::string> protectedFiles;
};

// Built on the first call, and C++ makes that construction thread-safe, so no caller needs a setup
// step.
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

// Takes no lock itself: FailedFiles locks the mutex, which is not recursive.
bool AnyFailed() {
    return !FailedFiles().empty();
}

void Protect(const std::string& path) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.protectedFiles.insert(path);
}

void Unprotect(const std::string& path) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.protectedFiles.erase(path);
}

bool IsProtected(const std::string& path) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    return registry.protectedFiles.contains(path);
}

void Reset() {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.lastWrite.clear();
    registry.protectedFiles.clear();
}

}  // namespace Kestrovan::SaveOutcome
