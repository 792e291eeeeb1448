/*
 * Resolves the data folder from an override or the environment, and passes focus and pause changes
 * on to the current Engine, if there is one.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::mutex pathMutex;
std::string pathOverride;

// Turns "/data//" into "/data" but leaves a lone "/" as it is.
std::string TrimSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

std::string Application::persistentDataPath() {
    {
        std::lock_guard lock(pathMutex);
        // The string is copied while the lock is held, so a concurrent SetPersistentDataPath
        // cannot change it midway. An empty override means the environment decides.
        if (!pathOverride.empty()) return pathOverride;
    }
    // XDG says relative values are to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return TrimSeparators(xdg) + "/kestrovan";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return TrimSeparators(std::string(home)) + "/.local/share/kestrovan";
    return "kestrovan-data";
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(pathMutex);
    pathOverride = TrimSeparators(std::move(path));
}

void Application::Quit() {
    quitting = true;
}

void Application::NotifyFocusChanged(bool hasFocus) {
    // Set before dispatching, so handlers that ask isFocused() see the new value.
    focused = hasFocus;
    if (Engine* engine = Engine::Current()) engine->DispatchFocus(hasFocus);
}

void Application::NotifyPauseChanged(bool paused) {
    if (Engine* engine = Engine::Current()) engine->DispatchPause(paused);
}

}  // namespace engine
