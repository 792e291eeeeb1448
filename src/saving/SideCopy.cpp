/*
 * Sets a file's content aside under the first usable name of a numbered series, by writing a copy
 * or by renaming the original. Both ways try the plain suffix first, then 1 to 99, and return
 * either the name used or an error text.
 */
#include "saving/SideCopy.h"

#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Files.h"

namespace Kestrovan::SideCopy {

namespace {

namespace Files = engine::Files;
namespace fs = std::filesystem;

// More copies than this of one file mean something rewrites it damaged again and again.
constexpr int MaxCopies = 100;

std::string CopyName(const std::string& path, int n) {
    return n == 0 ? path + ".corrupt" : fmt::format("{}.corrupt.{}", path, n);
}

// The link itself is examined, so a dangling symbolic link also occupies its name.
bool Taken(const std::string& name) {
    std::error_code error;
    return fs::exists(fs::symlink_status(name, error));
}

}  // namespace

Kept KeepCopy(const std::string& path) {
    auto bytes = Files::ReadAllBytes(path);
    if (!bytes) return {.path = {}, .error = bytes.error()};
    for (int n = 0; n < MaxCopies; ++n) {
        const std::string name = CopyName(path, n);
        if (Taken(name)) {
            // An earlier copy that cannot be read counts as different content, so the search moves
            // on to the next number.
            auto earlier = Files::ReadAllBytes(name);
            if (earlier && *earlier == *bytes) return {.path = name, .error = {}};
            continue;
        }
        if (auto status = Files::WriteAllBytes(name, *bytes); !status)
            return {.path = {}, .error = status.error()};
        return {.path = name, .error = {}};
    }
    return {.path = {}, .error = fmt::format("{} copies of {} exist already", MaxCopies, path)};
}

Kept MoveAside(const std::string& path) {
    for (int n = 0; n < MaxCopies; ++n) {
        const std::string name = CopyName(path, n);
        if (Taken(name)) continue;
        std::error_code error;
        // POSIX rename replaces an existing target file, so names in use are skipped before this
        // point.
        fs::rename(path, name, error);
        if (error) return {.path = {}, .error = fmt::format("{}: {}", path, error.message())};
        return {.path = name, .error = {}};
    }
    return {.path = {}, .error = fmt::format("{} copies of {} exist already", MaxCopies, path)};
}

}  // namespace Kestrovan::SideCopy
