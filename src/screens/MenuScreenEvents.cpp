/*
 * Forwards menu openings to the screen history and sounds to the audio layer; openings are dropped
 * in the game scene, and sounds when no audio database exists.
 */
#include "screens/MenuScreenEvents.h"

#include "audio/AudioDatabase.h"
#include "screens/GameScreenLink.h"
#include "screens/ScreenHistory.h"

namespace Kestrovan::Screens::MenuScreenEvents {

void Opened(std::string_view screen) {
    if (!GameScreenLink::Present()) ScreenHistory::Record(screen);
}

void PlayConfirm() {
    if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->PlayUIConfirm();
}

void PlayBack() {
    if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->PlayUIBack();
}

}  // namespace Kestrovan::Screens::MenuScreenEvents
