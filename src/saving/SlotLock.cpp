/*
 * Guards a world folder with a POSIX record lock kept through one open descriptor. A single shared
 * record, under its own mutex, remembers the descriptor and path; taking another folder's lock
 * replaces it, and releasing closes it.
 */
#include "saving/SlotLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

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

// A write lock over the whole file; the system drops it when the process ends.
struct flock WholeFile(short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    // Zero length means to the end of the file, so even an empty file can be locked.
    lock.l_len = 0;
    return lock;
}

}  // namespace

Outcome Take(const std::string& worldFolder) {
    Held& held = TheHeld();
    std::lock_guard guard(held.lock);
    const std::string path = (std::filesystem::path(worldFolder) / FileName).string();
    // Closing any descriptor of a file drops all of the process's record locks on it, so the held
    // path is answered without opening it again.
    if (held.fd >= 0 && held.path == path) return {.state = State::Taken, .holder = 0, .error = {}};
    std::error_code error;
    std::filesystem::create_directories(worldFolder, error);
    if (error) return {.state = State::Failed, .holder = 0, .error = error.message()};
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return {.state = State::Failed, .holder = 0, .error = std::strerror(errno)};
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &lock) != 0) {
        // Saved at once, as the query and the close below may change errno.
        const int cause = errno;
        // The holder as the system knows it: nothing is written into the file.
        struct flock holder = WholeFile(F_WRLCK);
        // If the holder lets go between the two calls, the query reports F_UNLCK and the pid stays
        // 0.
        const long pid = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK ? holder.l_pid : 0;
        ::close(fd);
        if (cause == EACCES || cause == EAGAIN)
            return {.state = State::HeldByOther, .holder = pid, .error = {}};
        return {.state = State::Failed, .holder = 0, .error = std::strerror(cause)};
    }
    // The former lock is given up only now, so a failed switch leaves it in place.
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
