#pragma once
// The open furnace beside the inventory: its input, fuel and output cells, the smelting arrow
// filling as the input smelts and the flame shrinking as the fuel burns. The stacks and timers
// stay in the furnace manager; the window reads them each frame. Main thread only.
#include <array>

#include "screens/ContainerWindow.h"

namespace engine {
class Image;
}

namespace Kestrovan::Screens {

class FurnaceUI : public ContainerWindow {
public:
    static inline FurnaceUI* Instance = nullptr;

    CellView* input = nullptr;
    CellView* fuel = nullptr;
    CellView* output = nullptr;
    engine::RectTransform* smeltingProgress = nullptr;
    engine::RectTransform* fuelProgress = nullptr;
    engine::RectTransform* smeltingBacking = nullptr;
    engine::RectTransform* fuelBacking = nullptr;
    // The bars' shares of their length, 0..1, as last drawn.
    float smeltShare = 0.0f;
    float burnShare = 0.0f;

    static FurnaceUI& Build(engine::GameObject& parent);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void Layout(int width, int height);

    // Time run of a timer started at `start` with `duration`, at `now`: within 0..duration, so a
    // start from before a restart (or a clock that went back) never gives a negative bar.
    static double Elapsed(double now, double start, double duration);

private:
    struct SlotCell {
        CellView* cell;
        InventorySlotKind kind;
    };
    // The three cells beside the furnace slots they show.
    std::array<SlotCell, 3> Slots() const {
        return {{{input, InventorySlotKind::FurnaceInput},
                 {fuel, InventorySlotKind::FurnaceFuel},
                 {output, InventorySlotKind::FurnaceOutput}}};
    }
    // Each cell shows its slot's stack: an icon for one that came (the output), none for one gone.
    void SyncCells();
    void Refresh();
};

}  // namespace Kestrovan::Screens
