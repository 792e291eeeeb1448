/*
 * Walks the data folder once and deletes each regular file whose name yields the process id of a
 * writer that no longer runs. A failed walk ends early with the count so far.
 */
#include "saving/LeftoverFiles.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"

namespace Kestrovan::LeftoverFiles {

namespace {

namespace fs = std::filesystem;

// The save folders lie at most this deep below the data folder ("Words/world3/...").
constexpr int MaxDepth = 3;

bool Running(long pid) {
    // At start-up this process has written nothing yet, so a file bearing its id comes from an
    // earlier process with the same number.
    if (pid == static_cast<long>(::getpid())) return false;
    // Signal 0 only tests for existence; EPERM means the process exists but belongs to another
    // user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::size_t RemoveTemporaries(const std::string& dataFolder) {
    std::size_t removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(dataFolder, fs::directory_options::skip_permission_denied, error);
    if (error) return 0;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        // Depth 0 is the data folder's own entries, so files at depth 3 are still checked but
        // folders there are not entered.
        if (it.depth() >= MaxDepth) it.disable_recursion_pending();
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        const auto pid = engine::Files::TemporaryWriter(it->path().filename().string());
        // Another game still running on this folder may be writing it.
        if (!pid || Running(*pid)) continue;
        // A file already gone gives false without an error: neither counted nor logged.
        if (fs::remove(it->path(), entryError)) {
            ++removed;
        } else if (entryError) {
            engine::Debug::LogWarning(fmt::format("Could not remove the leftover file {}: {}",
                                                  it->path().string(), entryError.message()));
        }
    }
    if (removed > 0)
        engine::Debug::Log(fmt::format("Removed {} leftover temporary files of interrupted saves", removed));
    return removed;
}

}  // namespace Kestrovan::LeftoverFiles
