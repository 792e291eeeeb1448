/*
 * Checks an address against UrlPolicy, then hands it to the opener set by SetOpener or, when none
 * is set, to xdg-open in a child process. Refusals and failed starts are logged and return false.
 */
#include "engine/platform/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/UrlPolicy.h"

extern char** environ;

namespace engine {
namespace {

bool SpawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    // argv needs writable strings, hence the two copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    // xdg-open hands the address over and ends; earlier ones are reaped here, never waited for.
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t earlier) {
        int status = 0;
        // With WNOHANG, 0 means still running, so that child stays listed; an ended one or an
        // error drops out.
        return waitpid(earlier, &status, WNOHANG) != 0;
    });
    pid_t child = 0;
    // Success means only that the process started, not that a page opened.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    children.push_back(child);
    return true;
}

OpenUrl::Opener& CurrentOpener() {
    static OpenUrl::Opener opener;
    return opener;
}

}  // namespace

bool OpenUrl::Open(std::string_view url) {
    if (auto problem = UrlPolicy::Problem(url)) {
        Debug::LogWarning(fmt::format("Address not opened: {}", *problem));
        return false;
    }
    const std::string text(url);
    const Opener& opener = CurrentOpener();
    if (opener ? opener(text) : SpawnXdgOpen(text)) return true;
    Debug::LogWarning("Address not opened: the desktop's opener could not start");
    return false;
}

void OpenUrl::SetOpener(Opener opener) {
    CurrentOpener() = std::move(opener);
}

}  // namespace engine
