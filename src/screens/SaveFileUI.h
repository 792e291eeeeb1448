#pragma once
// One entry of the world-select list: the empty face, or the full one with the slot number,
// the world's name (editable), the date it was last played and the player's vitals there.
// Entries are pooled by the world-select screen and filled by Initialise.
#include <cstdint>

#include "engine/core/Component.h"
#include "screens/SaveSlotStore.h"

namespace engine {
class GameObject;
class Text;
class TextField;
}  // namespace engine

namespace OrvendaFramework {
class IconProgressBar;
}

namespace TransitionalObjects {
class TransitionalObject;
}

namespace Kestrovan::Screens {

class SaveFileUI : public engine::Component {
public:
    engine::Text* fileNumberLabel = nullptr;
    engine::Text* emptyNumberLabel = nullptr;
    engine::Text* lastPlayedDateLabel = nullptr;
    engine::TextField* worldNameLabel = nullptr;
    engine::GameObject* emptySlotUI = nullptr;
    engine::GameObject* fullSlotUI = nullptr;
    OrvendaFramework::IconProgressBar* health = nullptr;
    OrvendaFramework::IconProgressBar* armour = nullptr;
    OrvendaFramework::IconProgressBar* hunger = nullptr;
    TransitionalObjects::TransitionalObject* transition = nullptr;

    std::int32_t fileIndex = 0;
    bool isEmpty = true;
    float savedHunger = 0.0f;
    float savedHealth = 0.0f;
    float savedArmour = 0.0f;

    // Fills the entry from what the slots hold.
    void Initialise(const SlotSummary& slot);
    void ClickedPlay();
    void ClickedDelete();
    void ClickedNewWorld();
    // The name field's end of edit: the cleaned name is kept, a blank one brings the old back.
    void FinishedEditingName();
    // The entry's appearance has finished: the bars fill to the stored vitals.
    void TransitionFinished();
};

}  // namespace Kestrovan::Screens
