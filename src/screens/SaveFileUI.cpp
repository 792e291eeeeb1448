/*
 * Fills one entry of the world list from a SlotSummary and passes its clicks and name edits on to
 * WorldSelectScreen. Initialise has to come first, as it sets the fileIndex and isEmpty that
 * handlers rely on. It also keeps the vitals in the saved fields, from which TransitionFinished
 * can fill the bars later.
 */
#include "screens/SaveFileUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/widgets/IconProgressBar.h"
#include "screens/WorldSelectScreen.h"

namespace Kestrovan::Screens {

void SaveFileUI::Initialise(const SlotSummary& slot) {
    isEmpty = slot.isEmpty;
    fileIndex = slot.slot;
    if (emptySlotUI != nullptr) emptySlotUI->SetActive(isEmpty);
    if (fullSlotUI != nullptr) fullSlotUI->SetActive(!isEmpty);
    savedHunger = slot.hunger;
    savedHealth = slot.health;
    savedArmour = slot.armour;
    if (!isEmpty) {
        // A missing date clears the label, so a reused entry does not keep the date of the world
        // it showed before.
        if (lastPlayedDateLabel != nullptr) lastPlayedDateLabel->SetText(slot.lastPlayed.value_or(""));
        // Without a stored name the field keeps what it shows.
        if (slot.hasName && worldNameLabel != nullptr) worldNameLabel->SetText(slot.name);
    }
    // Slots count from 0 but are shown from 1, so slot 0 reads 1.
    const std::string number = std::to_string(fileIndex + 1);
    if (fileNumberLabel != nullptr) fileNumberLabel->SetText(number);
    if (emptyNumberLabel != nullptr) emptyNumberLabel->SetText(number);
    // Shown at once as well: an entry whose appearance is skipped still shows its vitals.
    TransitionFinished();
}

void SaveFileUI::ClickedPlay() {
    if (WorldSelectScreen::Instance != nullptr) WorldSelectScreen::Instance->LoadWorld(fileIndex);
}

void SaveFileUI::ClickedDelete() {
    if (WorldSelectScreen::Instance != nullptr) WorldSelectScreen::Instance->DeleteWorld(fileIndex);
}

void SaveFileUI::ClickedNewWorld() {
    if (WorldSelectScreen::Instance != nullptr) WorldSelectScreen::Instance->StartNewGame();
}

void SaveFileUI::FinishedEditingName() {
    if (worldNameLabel == nullptr || WorldSelectScreen::Instance == nullptr || isEmpty) return;
    // The field takes the name RenameWorld returns, which may differ from the typed text.
    worldNameLabel->SetText(WorldSelectScreen::Instance->RenameWorld(fileIndex, worldNameLabel->text()));
}

void SaveFileUI::TransitionFinished() {
    if (isEmpty) return;
    if (hunger != nullptr) hunger->SetCurrentValue(savedHunger);
    if (health != nullptr) health->SetCurrentValue(savedHealth);
    if (armour != nullptr) armour->SetCurrentValue(savedArmour);
}

}  // namespace Kestrovan::Screens
