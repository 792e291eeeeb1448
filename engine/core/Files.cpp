/*
 * Reads, writes, lists and removes files through POSIX calls and std::filesystem. Operations that
 * return a Result or Status report failure as the path plus the system's message. Writes go
 * through WriteAllBytes, which fills a temporary beside the target and renames it over the target,
 * so a reader of a regular file sees the old content or the new, not a part; devices and pipes go
 * to WriteInPlace instead. TemporaryWriter recognises the names of such temporaries.
 */
#include "engine/core/Files.h"

#include <charconv>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace engine::Files {

namespace {

// Takes the errno value by copy, so calls made while the text is built cannot change which error
// is reported.
std::string Describe(const Path& path, int error) {
    return fmt::format("{}: {}", path.string(), std::generic_category().message(error));
}

std::string Describe(const Path& path, const std::error_code& error) {
    return fmt::format("{}: {}", path.string(), error.message());
}

// Closes the descriptor when the scope ends, whatever the path out.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Hands the descriptor to the caller, who must close it; the destructor then does nothing,
    // which prevents a second close of a number that may already be reused.
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

Result<std::vector<std::uint8_t>> ReadFile(const Path& path) {
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return Result<std::vector<std::uint8_t>>::Failure(Describe(path, errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return Result<std::vector<std::uint8_t>>::Failure(Describe(path, errno));
    // Opening a directory for reading succeeds on POSIX systems, so it is turned away here with a
    // clear error.
    if (S_ISDIR(info.st_mode)) return Result<std::vector<std::uint8_t>>::Failure(Describe(path, EISDIR));
    std::vector<std::uint8_t> data;
    // The size is only a hint that saves reallocations. The loop reads until end of file, so a
    // file that grows, or a special file that reports size 0, is still read to its end.
    data.reserve(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::uint8_t buffer[65536];
    while (true) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the call before any data was transferred; this is not a
            // failure, so the read is tried again.
            if (errno == EINTR) continue;
            return Result<std::vector<std::uint8_t>>::Failure(Describe(path, errno));
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    return data;
}

// Straight into what is already there, without a temporary: no fsync, which pipes and devices
// refuse.
Status WriteInPlace(const Path& path, std::span<const std::uint8_t> data) {
    // There is no O_CREAT: the target was seen to exist, and if it has vanished since, the open
    // fails instead of leaving a new file.
    FileDescriptor file{::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
    if (file.fd < 0) return Status::Failure(Describe(path, errno));
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(file.fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Status::Failure(Describe(path, errno));
        }
        // write may accept fewer bytes than asked, as pipes often do, so the next round continues
        // from the first unwritten byte.
        written += static_cast<std::size_t>(n);
    }
    // Closed by hand because close can report a late write error, which the destructor would drop.
    if (::close(file.Release()) != 0) return Status::Failure(Describe(path, errno));
    return {};
}

}  // namespace

Result<std::vector<std::uint8_t>> ReadAllBytes(const Path& path) {
    return ReadFile(path);
}

Result<std::string> ReadAllText(const Path& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return Result<std::string>::Failure(bytes.error());
    // The bytes are copied as they are, with no conversion of encoding or line endings.
    return std::string(bytes->begin(), bytes->end());
}

// Returns the process id from a name that WriteAllBytes gives its temporaries:
// "save.json.tmp1234.7" yields 1234. Both numbers must be present and fill their parts completely,
// so "save.json.tmp12x.7" and "save.json.tmp1234" yield nothing.
std::optional<long> TemporaryWriter(std::string_view fileName) {
    auto number = [](std::string_view text) -> std::optional<long> {
        if (text.empty()) return std::nullopt;
        long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that does not fit and accepts a minus sign,
        // hence the checks for leftover text and negative values. A number too large for long sets
        // the error.
        if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
        return value;
    };
    const std::size_t tmp = fileName.rfind(".tmp");
    // The last ".tmp" counts, so a target whose own name contains ".tmp" still works. At position
    // 0 there would be no target name before it.
    if (tmp == std::string_view::npos || tmp == 0) return std::nullopt;
    const std::string_view rest = fileName.substr(tmp + 4);
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto pid = number(rest.substr(0, dot));
    if (!pid || !number(rest.substr(dot + 1))) return std::nullopt;
    return pid;
}

Status WriteAllBytes(const Path& path, std::span<const std::uint8_t> data) {
    static std::atomic<std::uint64_t> counter{0};
    // A device or a pipe (a report sent to /dev/null or /dev/stdout) is written into: the rename
    // below would put a regular file in its place.
    struct stat target {};
    // A missing target makes stat fail and takes the normal route below. So does a directory,
    // where the final rename fails and the temporary is removed.
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode))
        return WriteInPlace(path, data);
    const Path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return Status::Failure(Describe(folder, error));
    }
    // Unique per process and call, so two writers of one file never share a temporary.
    Path temporary = path;
    // Appending to the full path keeps the temporary in the target's folder, and so normally on
    // the same file system, which rename requires.
    temporary += fmt::format(".tmp{}.{}", ::getpid(), counter.fetch_add(1));

    FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0) return Status::Failure(Describe(path, errno));
    // The error arrives by value because close and unlink may overwrite errno before the message
    // is built.
    auto fail = [&](int error) {
        ::close(file.Release());
        ::unlink(temporary.c_str());
        return Status::Failure(Describe(path, error));
    };
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(file.fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an empty or partial file.
    if (::fsync(file.fd) != 0) return fail(errno);
    // Release has already given up the descriptor, so this branch cleans up by itself instead of
    // calling fail, which would close again.
    if (::close(file.Release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Status::Failure(Describe(path, error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Status::Failure(Describe(path, error));
    }
    // Make the rename itself durable; a failure here leaves a complete file, so it is not reported.
    FileDescriptor directory{
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd >= 0) ::fsync(directory.fd);
    return {};
}

Status WriteAllText(const Path& path, std::string_view text) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Status Copy(const Path& from, const Path& to) {
    std::error_code error;
    // An existing target file is overwritten. The error text names the source, even when the
    // target caused the failure.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return Status::Failure(Describe(from, error));
    return {};
}

bool Exists(const Path& path) {
    std::error_code error;
    // With an error code passed in, a path that cannot be examined gives false instead of an
    // exception; the two checks below work the same way.
    return std::filesystem::exists(path, error);
}

bool IsFile(const Path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsDirectory(const Path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

Status CreateDirectories(const Path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return Status::Failure(Describe(path, error));
    // Folders that already exist are fine, but this confirms that the path really is a directory
    // and not a file of that name.
    if (!IsDirectory(path)) return Status::Failure(Describe(path, ENOTDIR));
    return {};
}

Result<std::vector<Path>> ListFiles(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    std::error_code error;
    // A missing folder is an empty list, not a failure.
    if (!std::filesystem::exists(folder, error)) return files;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return Result<std::vector<Path>>::Failure(Describe(folder, error));
    for (const auto& entry : it) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) continue;
        // The extension is compared with its dot and by exact case: ".json" matches "a.json",
        // while "json" matches nothing. An empty one lets every regular file through.
        if (!extension.empty() && entry.path().extension() != extension) continue;
        files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting gives callers the same order each time.
    std::sort(files.begin(), files.end());
    return files;
}

Status Remove(const Path& path) {
    std::error_code error;
    // Removing something that does not exist succeeds; a folder that is not empty is an error
    // here, unlike in RemoveAll.
    std::filesystem::remove(path, error);
    if (error) return Status::Failure(Describe(path, error));
    return {};
}

Status RemoveAll(const Path& path) {
    std::error_code error;
    // Deletes a folder with everything below it; a missing path also counts as success.
    std::filesystem::remove_all(path, error);
    if (error) return Status::Failure(Describe(path, error));
    return {};
}

}  // namespace engine::Files
