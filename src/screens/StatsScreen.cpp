/*
 * Fills and shows the list of statistics. Show frees the rows, then TakeRow hands them out again
 * and SetData fills them, so createRow is called just when no free row is left. Closing goes
 * through GameScreenLink when the game has the screen open, otherwise through Hide and possibly
 * back to the main menu.
 */
#include "screens/StatsScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/transitions/TransitionalObject.h"
#include "framework/widgets/TextFormatting.h"
#include "saving/Statistics.h"
#include "screens/GameScreenLink.h"
#include "screens/MainMenuScreen.h"
#include "screens/MenuScreenEvents.h"
#include "screens/StatisticUIItem.h"

namespace Kestrovan::Screens {

StatsScreen::~StatsScreen() {
    // Another screen may have registered itself since, and its Instance must stay.
    if (Instance == this) Instance = nullptr;
}

void StatsScreen::Awake() {
    Instance = this;
    gameObject().SetActive(false);
}

bool StatsScreen::isOpen() const {
    return gameObject().activeSelf();
}

void StatsScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

StatisticUIItem* StatsScreen::TakeRow(std::int32_t position) {
    for (StatisticUIItem* row : items) {
        // Inactive means free. Show deactivates the rows first, so they come back in list order;
        // one left active would be passed over.
        if (!row->gameObject().activeSelf()) {
            row->gameObject().SetActive(true);
            return row;
        }
    }
    if (!createRow) return nullptr;
    StatisticUIItem& made = createRow(position);
    made.gameObject().SetActive(true);
    items.push_back(&made);
    return &made;
}

void StatsScreen::Show(bool fromMenu) {
    openedFromMainMenu = fromMenu;
    MenuScreenEvents::PlayConfirm();
    gameObject().SetActive(true);
    for (StatisticUIItem* row : items) row->gameObject().SetActive(false);
    // Must come before the first SetData, or the delays would carry on from the last showing.
    StatisticUIItem::index = 0;
    Statistics* statistics = Statistics::Instance;
    for (std::int32_t i = 0; i < RowCount; ++i) {
        StatisticUIItem* row = TakeRow(i);
        if (row == nullptr) break;
        const auto kind = static_cast<StatisticKind>(i);
        const std::string title =
            OrvendaFramework::TextFormatting::SplitCamelCase(Statistics::KeyOf(kind), " ", 1, true);
        // Without a statistics object the rows still appear, with a count of 0.
        const std::int32_t value = statistics != nullptr ? statistics->GetStatistic(kind) : 0;
        row->SetData(title, std::to_string(value), i % 2 == 0);
        // Triggered after SetData, which has just set the delay for this fade.
        if (row->transition != nullptr) row->transition->TriggerTransition();
    }
    MenuScreenEvents::Opened("Stats");
}

void StatsScreen::Hide() {
    for (StatisticUIItem* row : items) row->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

void StatsScreen::ClickedCloseButton() {
    MenuScreenEvents::PlayBack();
    // Opened with L, the statistics are the game's open screen: closing them closes it.
    if (GameScreenLink::StatsOpen()) {
        GameScreenLink::CloseScreens();
        return;
    }
    Hide();
    if (openedFromMainMenu && MainMenuScreen::Instance != nullptr) MainMenuScreen::Instance->Show();
}

}  // namespace Kestrovan::Screens
