#include "screens/GameScreenLink.h"

namespace Kestrovan::Screens::GameScreenLink {

bool Present() {
    return false;
}
bool OptionsOpen() {
    return false;
}
bool KeyBindingOpen() {
    return false;
}
bool StatsOpen() {
    return false;
}
void OpenOptions() {}
void CloseScreens() {}
void ShowHud(bool) {}

}  // namespace Kestrovan::Screens::GameScreenLink
