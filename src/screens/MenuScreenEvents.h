#pragma once
// What the menu screens tell the rest of the game: which screen opened (the run report's
// screen history; in the game scene the screen manager records its own changes) and the
// interface sounds. Main thread only.
#include <string_view>

namespace Kestrovan::Screens::MenuScreenEvents {

void Opened(std::string_view screen);

// The interface's confirm and back sounds, when the audio layer exists.
void PlayConfirm();
void PlayBack();

}  // namespace Kestrovan::Screens::MenuScreenEvents
