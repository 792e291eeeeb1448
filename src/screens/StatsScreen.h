#pragma once
// The statistics, in both scenes: one row per counted statistic in StatisticKind order, from
// the main menu (the global counters) and with L in the game (this world's). Rows are made once
// and reused on every showing. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Kestrovan::Screens {

class StatisticUIItem;

class StatsScreen : public engine::Component {
public:
    static inline StatsScreen* Instance = nullptr;
    static constexpr std::int32_t RowCount = 10;

    // Makes a row at a position of the list (the scene's layout).
    std::function<StatisticUIItem&(std::int32_t position)> createRow;
    std::vector<StatisticUIItem*> items;
    bool openedFromMainMenu = false;

    ~StatsScreen() override;
    void Awake() override;
    void OnDestroy() override;

    void Show(bool fromMenu);
    void Hide();
    void ClickedCloseButton();
    bool isOpen() const;

private:
    StatisticUIItem* TakeRow(std::int32_t position);
};

}  // namespace Kestrovan::Screens
