#pragma once
// Process-wide facts of the running game and the events that reach every component.
#include <atomic>
#include <string>

namespace engine {

class Application {
public:
    // The per-user data folder: `$XDG_DATA_HOME/kestrovan`, else `~/.local/share/kestrovan`, unless
    // SetPersistentDataPath chose another (the `--data DIR` option). No trailing separator.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static bool isFocused() { return focused; }
    // True while an Engine exists and has not finished quitting.
    static bool isPlaying() { return playing; }
    static constexpr bool isEditor = false;
#ifdef NDEBUG
    static constexpr bool isDebugBuild = false;
#else
    static constexpr bool isDebugBuild = true;
#endif
    // Set by the render layer when the window is full screen (main thread).
    static inline bool fullScreen = false;
    // Frames a second the loop holds itself to on a real clock; 0 or less: as fast as it runs
    // (or as the display's refresh lets it).
    static inline std::atomic<int> targetFrameRate{-1};

    // The loop stops after the current frame; OnApplicationQuit reaches every component first.
    static void Quit();
    static bool quitRequested() {
        return quitting;
    }

    // Called by the platform backend; they update the flags and tell every awake component.
    static void NotifyFocusChanged(bool hasFocus);
    static void NotifyPauseChanged(bool paused);

private:
    friend class Engine;
    // Atomic: worker threads may ask whether the game still runs.
    static inline std::atomic<bool> focused{true};
    static inline std::atomic<bool> playing{false};
    static inline std::atomic<bool> quitting{false};
};

}  // namespace engine
