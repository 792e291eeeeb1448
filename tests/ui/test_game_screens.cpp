// The game screens laid out at a window size: their objects stand where the layout functions
// say, which is what the screenshot checks and the input scripts rely on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectTransform.h"
#include "screens/CellView.h"
#include "screens/GameLayout.h"
#include "screens/HUDScreen.h"
#include "screens/InventoryScreen.h"
#include "ui/UiTestSupport.h"

#include <utility>

namespace {

using namespace Kestrovan::Screens;

engine::Rect WorldRect(const engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void ExpectNear(const engine::Rect& a, const engine::Rect& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.5f) << what;
    EXPECT_NEAR(a.y, b.y, 0.5f) << what;
    EXPECT_NEAR(a.width, b.width, 0.5f) << what;
    EXPECT_NEAR(a.height, b.height, 0.5f) << what;
}

class GameScreens : public uitest::UiTest {};

TEST_F(GameScreens, TheInventoryStandsWhereItsLayoutSays) {
    auto& dragging = engine::GameObject::Create("Dragging", &canvasObject->transform());
    auto& screen = InventoryScreen::Build(*canvasObject, dragging);
    screen.Show();
    engine::CanvasUpdater::RebuildAll();
    const InventoryLayout layout = LayoutInventory(640, 360, false);
    ASSERT_GE(screen.CellsInUse(), 18);
    ExpectNear(WorldRect(screen.CellAt(0)->gameObject()), layout.ListCell(1, 0, 0), "cell 0");
    ExpectNear(WorldRect(screen.CellAt(12)->gameObject()), layout.ListCell(1, 1, 3), "cell 12");
    ExpectNear(WorldRect(*screen.TabObject(0)), layout.firstTab, "tab 0");
    ExpectNear(WorldRect(*screen.HeadingObject(0)), layout.ListHeading(0, 0), "heading");
    ExpectNear(WorldRect(*screen.PanelObject()), layout.panel, "panel");
}

TEST_F(GameScreens, TheHudStandsWhereItsLayoutSaysAtEverySize) {
    auto& hud = HUDScreen::Build(*canvasObject);
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
        engine::Screen::width = width;
        engine::Screen::height = height;
        hud.Update();
        engine::CanvasUpdater::RebuildAll();
        const HudLayout layout = LayoutHud(width, height);
        for (std::size_t i = 0; i < layout.cells.size(); ++i)
            ExpectNear(WorldRect(hud.cellRects[i]->gameObject()), layout.cells[i], "cell");
        ExpectNear(WorldRect(hud.selector->gameObject()), layout.selector[0], "selector");
        // The frame stands around the cell, beyond it on every side.
        EXPECT_LT(layout.selector[0].x, layout.cells[0].x);
        EXPECT_GT(layout.selector[0].xMax(), layout.cells[0].xMax());
        EXPECT_LT(layout.selector[0].y, layout.cells[0].y);
        ExpectNear(WorldRect(hud.mapHolder->gameObject()), layout.map, "map");
    }
    // The selector is drawn: in the batch, with its picture, seen.
    bool drawn = false;
    for (const auto& entry : canvas->drawOrder())
        if (&entry.graphic->gameObject() == &hud.selector->gameObject()) drawn = entry.alpha > 0.5f;
    EXPECT_TRUE(drawn);
}

TEST(GameLayouts, TheInventoryScriptPointsAtCells0And12At1280x720) {
    // tests/app/input/inventory.txt clicks these window points (from the top left).
    const InventoryLayout layout = LayoutInventory(1280, 720, false);
    const auto window = [](float x, float y) { return engine::Vector2(x, 720.0f - y); };
    EXPECT_TRUE(layout.ListCell(1, 0, 0).Contains(window(490, 204)));
    EXPECT_TRUE(layout.ListCell(1, 1, 3).Contains(window(634, 252)));
}

}  // namespace
