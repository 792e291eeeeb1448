#include "screens/MenuScreenEvents.h"

#include "audio/AudioDatabase.h"

namespace Kestrovan::Screens::MenuScreenEvents {

void PlayConfirm() {
    if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->PlayUIConfirm();
}

void PlayBack() {
    if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->PlayUIBack();
}

}  // namespace Kestrovan::Screens::MenuScreenEvents
