#pragma once
// File helpers that return errors instead of throwing. Writes are atomic: the data goes to a
// temporary file beside the target, is flushed to disk, then renamed over the target, so a crash
// leaves either the old or the new file. Safe to call from any thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A value or the text of what went wrong.
template <class T>
class Result {
public:
    Result(T v) : value_(std::move(v)) {}  // NOLINT: a value converts to success
    static Result Failure(std::string message) {
        Result r;
        r.error_ = std::move(message);
        return r;
    }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const std::string& error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

// Success or the text of what went wrong.
class Status {
public:
    Status() = default;
    static Status Failure(std::string message) {
        Status s;
        s.error_ = std::move(message);
        s.ok_ = false;
        return s;
    }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

namespace Files {

using Path = std::filesystem::path;

Result<std::vector<std::uint8_t>> ReadAllBytes(const Path& path);
Result<std::string> ReadAllText(const Path& path);
// The process id of the writer whose temporary file this name is ("<name>.tmp<pid>.<n>", made
// beside the target by WriteAllBytes); none for any other name.
std::optional<long> TemporaryWriter(std::string_view fileName);
// Creates missing parent folders. A regular file is replaced whole (through a temporary and a
// rename); a device or a pipe already at the path is written into.
Status WriteAllBytes(const Path& path, std::span<const std::uint8_t> data);
Status WriteAllText(const Path& path, std::string_view text);
// Plain copy (not atomic), replacing the target.
Status Copy(const Path& from, const Path& to);

bool Exists(const Path& path);
bool IsFile(const Path& path);
bool IsDirectory(const Path& path);
Status CreateDirectories(const Path& path);
// Regular files directly inside the folder, sorted by name; with an extension (".lcd") only
// those. A missing folder is an empty list, not an error.
Result<std::vector<Path>> ListFiles(const Path& folder, std::string_view extension = {});
// A missing file is not an error.
Status Remove(const Path& path);
// The folder and all it holds; a missing folder is not an error.
Status RemoveAll(const Path& path);

}  // namespace Files
}  // namespace engine
