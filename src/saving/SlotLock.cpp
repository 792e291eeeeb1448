#include "saving/SlotLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fmt/format.h>

namespace Kestrovan::SlotLock {

namespace {

struct Held {
    std::mutex lock;
    int fd = -1;
    std::string path;
};

Held& TheHeld() {
    static Held held;
    return held;
}

long ReadHolder(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    std::from_chars(buffer, buffer + n, pid);
    return pid;
}

}  // namespace

Outcome Take(const std::string& worldFolder) {
    Held& held = TheHeld();
    std::lock_guard guard(held.lock);
    const std::string path = (std::filesystem::path(worldFolder) / FileName).string();
    if (held.fd >= 0 && held.path == path) return {.state = State::Taken, .holder = 0, .error = {}};
    std::error_code error;
    std::filesystem::create_directories(worldFolder, error);
    if (error) return {.state = State::Failed, .holder = 0, .error = error.message()};
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return {.state = State::Failed, .holder = 0, .error = std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        const long holder = ReadHolder(fd);
        ::close(fd);
        if (cause == EWOULDBLOCK) return {.state = State::HeldByOther, .holder = holder, .error = {}};
        return {.state = State::Failed, .holder = 0, .error = std::strerror(cause)};
    }
    const std::string pid = fmt::format("{}\n", static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the number; a second game then names no process.
    }
    if (held.fd >= 0) ::close(held.fd);
    held.fd = fd;
    held.path = path;
    return {.state = State::Taken, .holder = 0, .error = {}};
}

void Release() {
    Held& held = TheHeld();
    std::lock_guard guard(held.lock);
    if (held.fd >= 0) ::close(held.fd);
    held.fd = -1;
    held.path.clear();
}

}  // namespace Kestrovan::SlotLock
