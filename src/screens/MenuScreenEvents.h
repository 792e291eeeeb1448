#pragma once
// What the menu screens tell the rest of the game: which screen opened (for the run report's
// screen history) and the interface sounds. Hooks set where the scene is built; unset ones do
// nothing. Main thread only.
#include <functional>
#include <string_view>

namespace Kestrovan::Screens::MenuScreenEvents {

inline std::function<void(std::string_view)> screenOpened;

inline void Opened(std::string_view screen) {
    if (screenOpened) screenOpened(screen);
}

// The interface's confirm and back sounds, when the audio layer exists.
void PlayConfirm();
void PlayBack();

}  // namespace Kestrovan::Screens::MenuScreenEvents
