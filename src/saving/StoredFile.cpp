/*
 * Loads a whole file and sorts the outcome into missing, read or unreadable. An unreadable path is
 * handed to SaveOutcome as protected, and WriteRefused looks that mark up later, so a writer has
 * to ask it before it touches the path.
 */
#include "saving/StoredFile.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "saving/SaveOutcome.h"

namespace Kestrovan::StoredFile {

namespace {

namespace fs = std::filesystem;

ReadResult Unreadable(const std::string& path, std::string_view what, std::string problem) {
    engine::Debug::LogError(
        fmt::format("{} {} cannot be read ({}): it is not written over in this run", what, path, problem));
    SaveOutcome::Protect(path);
    return {.state = State::Unreadable, .bytes = {}, .problem = std::move(problem)};
}

}  // namespace

ReadResult Read(const std::string& path, std::string_view what) {
    std::error_code error;
    // Anything at the path counts, a broken link too.
    if (!fs::exists(fs::symlink_status(path, error))) return {};
    // The test above looked at the link itself; this one follows it, so a broken link gets past
    // the first and is stopped by one of the next two checks.
    const fs::file_status target = fs::status(path, error);
    if (error) return Unreadable(path, what, error.message());
    if (!fs::is_regular_file(target)) return Unreadable(path, what, "not a regular file");
    auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) return Unreadable(path, what, bytes.error());
    return {.state = State::Read, .bytes = std::move(*bytes), .problem = {}};
}

bool WriteRefused(const std::string& path, std::string_view what) {
    if (!SaveOutcome::IsProtected(path)) return false;
    engine::Debug::LogError(fmt::format("{} not saved to {}: it could not be read at the start", what, path));
    // The refusal also counts as a failed write of this path, not just as a log line.
    SaveOutcome::Record(path, false);
    return true;
}

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u;
    // The xor comes before the multiplication, which wraps modulo 2^32; no bytes at all give
    // 2166136261.
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
    return hash;
}

std::uint32_t Checksum(std::string_view text) {
    return Checksum(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Kestrovan::StoredFile
