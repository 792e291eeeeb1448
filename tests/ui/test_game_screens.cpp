// The game screens laid out at a window size: their objects stand where the layout functions
// say, which is what the screenshot checks and the input scripts rely on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectTransform.h"
#include "framework/widgets/IconProgressBar.h"
#include "screens/CellView.h"
#include "screens/ChestScreen.h"
#include "screens/FurnaceUI.h"
#include "screens/GameLayout.h"
#include "screens/HUDScreen.h"
#include "screens/InventoryScreen.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <utility>

namespace {

using namespace Kestrovan::Screens;

// Takes two opposite corners, 0 and 2, so the result holds for rectangles that are not rotated.
// The const_cast is there because RectTransform::Of wants a non-const object; nothing is changed
// through it.
engine::Rect WorldRect(const engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Allows half a pixel on each value, for rounding in the layout. The checks do not stop the test,
// so one run reports all wrong sides, with the name of the part.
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
    // Corners are only up to date after the layout has been rebuilt, so this has to come after
    // Show and before the first measurement.
    engine::CanvasUpdater::RebuildAll();
    // The test sets no window size of its own, so these numbers must match the size the base
    // fixture starts with.
    const InventoryLayout layout = LayoutInventory(640, 360, false);
    // Makes sure cell 12 is in use before it is measured.
    ASSERT_GE(screen.CellsInUse(), 18);
    ExpectNear(WorldRect(screen.CellAt(0)->gameObject()), layout.ListCell(1, 0, 0), "cell 0");
    // Rows hold nine cells, so cell 12 is row 1, column 3: 1 * 9 + 3 = 12. This catches a wrong
    // row length, which cell 0 could not.
    ExpectNear(WorldRect(screen.CellAt(12)->gameObject()), layout.ListCell(1, 1, 3), "cell 12");
    ExpectNear(WorldRect(*screen.TabObject(0)), layout.firstTab, "tab 0");
    ExpectNear(WorldRect(*screen.HeadingObject(0)), layout.ListHeading(0, 0), "heading");
    ExpectNear(WorldRect(*screen.PanelObject()), layout.panel, "panel");
}

TEST_F(GameScreens, TheHudStandsWhereItsLayoutSaysAtEverySize) {
    auto& hud = HUDScreen::Build(*canvasObject);
    // One HUD goes through all the sizes, so this also tests that it follows a window that changes
    // after it was built.
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
        engine::Screen::width = width;
        engine::Screen::height = height;
        // Called by hand because no frame is stepped here: the HUD has to take in the new size
        // before the rebuild positions its parts.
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
    // A correct rectangle does not prove that anything is visible. The selector must appear in the
    // canvas's draw order and be more than half opaque; if it is missing there, drawn stays false.
    for (const auto& entry : canvas->drawOrder())
        if (&entry.graphic->gameObject() == &hud.selector->gameObject()) drawn = entry.alpha > 0.5f;
    EXPECT_TRUE(drawn);
}

// A partly full bar: every icon over its backing, the mask's edge at the bar's share, at each
// size and after the window changes; and a change of value redraws only the bar.
TEST_F(GameScreens, APartlyFullBarsIconsSitOnTheirBackingsAndTheMaskEndsAtItsShare) {
    auto& hud = HUDScreen::Build(*canvasObject);
    hud.SetBar(Kestrovan::HudBar::Oxygen, 0.5f);
    Step(0.02f, 2);
    const std::pair<Kestrovan::HudBar, OrvendaFramework::IconProgressBar*> bars[] = {
        {Kestrovan::HudBar::Health, hud.healthBar},
        {Kestrovan::HudBar::Armour, hud.armourBar},
        {Kestrovan::HudBar::Hunger, hud.hungerBar},
        {Kestrovan::HudBar::Oxygen, hud.oxygenBar}};
    const auto centre = [](engine::GameObject& object) { return WorldRect(object).center(); };
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{640, 360}, std::pair{1920, 1080}}) {
        engine::Screen::width = width;
        engine::Screen::height = height;
        // A middling, a low, a full and a nearly empty share, each at every window size, so icons
        // that drift as the bar fills or the window changes are caught.
        for (const float share : {0.55f, 0.3f, 1.0f, 0.05f}) {
            // The oxygen bar gets 0.5 in the full round, so a full bar is checked on the other
            // three only.
            for (const auto& [kind, bar] : bars)
                hud.SetBar(kind, share == 1.0f && bar == hud.oxygenBar ? 0.5f : share);
            // The new size and values take effect as frames pass, so nothing may be measured
            // before this.
            Step(0.02f, 2);
            for (const auto& [kind, bar] : bars) {
                SCOPED_TRACE(testing::Message() << width << "x" << height << " share " << share << " bar "
                                                << static_cast<int>(kind));
                // The loop below uses one index for both lists and later code reads the first and
                // last backing, so equal and non-empty lists are required.
                ASSERT_EQ(bar->mainImages.size(), bar->backings.size());
                ASSERT_FALSE(bar->backings.empty());
                for (std::size_t i = 0; i < bar->backings.size(); ++i) {
                    const engine::Vector2 icon = centre(*bar->mainImages[i]);
                    const engine::Vector2 backing = centre(*bar->backings[i]);
                    EXPECT_NEAR(icon.x, backing.x, 0.5f) << "icon " << i;
                    EXPECT_NEAR(icon.y, backing.y, 0.5f) << "icon " << i;
                }
                // Halves of an icon: the mask ends on the rounded share of the backings' span.
                const engine::Rect first = WorldRect(*bar->backings.front());
                const engine::Rect last = WorldRect(*bar->backings.back());
                // Distance between neighbouring icons, from the first and last centres. There is
                // one gap fewer than there are icons, so a bar needs at least two.
                const float pitch =
                    (last.center().x - first.center().x) / static_cast<float>(bar->backings.size() - 1);
                // The bar shows whole units only. With a maxValue of 20, for example, a
                // currentValue of 7.4 is shown as 7, a share of 0.35. A value exactly halfway goes
                // to the even neighbour in the default rounding mode.
                const float shown = std::nearbyint(bar->currentValue) / bar->maxValue;
                // Half a pitch left of the first centre, where the first icon's slot begins. With
                // ten icons at a pitch of 16, a share of 0.35 would put the mask's right edge 0.35
                // * 160 = 56 beyond this point.
                const float start = first.center().x - pitch * 0.5f;
                const engine::Rect clip = WorldRect(bar->mainImageContainer->gameObject());
                EXPECT_NEAR(clip.x + clip.width,
                            start + shown * pitch * static_cast<float>(bar->backings.size()), 0.5f);
            }
        }
    }
    // A hit: only the health bar's vertices are rewritten, no new batch is built.
    const auto built = canvas->batchesBuilt();
    // The last share was 0.05, so this is a real change of value and the bar has to be redrawn.
    hud.SetBar(Kestrovan::HudBar::Health, 0.4f);
    Step(0.02f, 2);
    EXPECT_EQ(canvas->batchesBuilt(), built);
}

// The windows beside the inventory, under a full-screen holder as in the game.
TEST_F(GameScreens, TheChestAndFurnaceWindowsStandWhereTheirLayoutSays) {
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    auto& windows = engine::GameObject::Create("Windows", &canvasObject->transform());
    auto& holder = engine::RectTransform::Of(windows);
    // Anchors at opposite corners with no extra size stretch the holder over the whole canvas, so
    // the windows can be compared with coordinates of the full screen.
    holder.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    holder.SetSizeDelta({0.0f, 0.0f});
    auto& chest = ChestScreen::Build(windows);
    auto& furnace = FurnaceUI::Build(windows);
    // Both windows are shown at once and use the same place in the layout; only their positions
    // matter here.
    chest.Show(27);
    furnace.Show();
    engine::CanvasUpdater::RebuildAll();
    // The last argument asks for the arrangement with a window beside the inventory, which also
    // supplies layout.window.
    const InventoryLayout layout = LayoutInventory(1280, 720, true);
    ExpectNear(WorldRect(*chest.PanelObject()), layout.window, "chest panel");
    // The first and last of the 27 slots, and 8 and 9, which lie on either side of a row break
    // when a row has nine.
    for (int slot : {0, 8, 9, 26})
        ExpectNear(WorldRect(chest.gridItems[static_cast<std::size_t>(slot)]->gameObject()),
                   ChestCell(layout, slot), "chest cell");
    const FurnaceLayout parts = LayoutFurnace(layout);
    ExpectNear(WorldRect(*furnace.PanelObject()), layout.window, "furnace panel");
    ExpectNear(WorldRect(furnace.input->gameObject()), parts.input, "input");
    ExpectNear(WorldRect(furnace.fuel->gameObject()), parts.fuel, "fuel");
    ExpectNear(WorldRect(furnace.output->gameObject()), parts.output, "output");
}

// Works on the layout functions alone, so it needs no canvas or window.
TEST(GameLayouts, EveryTabStandsBeforeTheCloseButtonAndFewTabsKeepTheirPitch) {
    for (const bool beside : {false, true})
        for (const auto& [width, height] : {std::pair{640, 360}, std::pair{1280, 720}})
            for (int count = 1; count <= 10; ++count) {
                const InventoryLayout layout = LayoutInventory(width, height, beside);
                // The last tab reaches furthest right, so if it ends before the close button the
                // earlier ones do too.
                const engine::Rect last = layout.Tab(count - 1, count);
                EXPECT_LE(last.xMax(), layout.closeButton.x) << width << " " << count;
                EXPECT_GT(last.width, 0.0f);
                // Up to four tabs keep the fixed pitch; with more, only the fit and a positive
                // width are demanded. For a count of 1, Tab is asked for an index past the last
                // tab and must still answer.
                if (count <= 4) {
                    EXPECT_EQ(layout.Tab(1, count).x - layout.Tab(0, count).x, layout.tabPitch);
                }
            }
}

TEST(GameLayouts, TheInventoryScriptPointsAtCells0And12At1280x720) {
    // tests/app/input/inventory.txt clicks these window points (from the top left).
    const InventoryLayout layout = LayoutInventory(1280, 720, false);
    // The script counts y from the top and the layout from the bottom, so 204 becomes 720 - 204 =
    // 516 and 252 becomes 468.
    const auto window = [](float x, float y) { return engine::Vector2(x, 720.0f - y); };
    // The points are fixed numbers copied from the script. If the layout moves these cells, the
    // script's clicks have to be changed together with this test.
    EXPECT_TRUE(layout.ListCell(1, 0, 0).Contains(window(490, 204)));
    // This point is 144 to the right of the first and 48 below it, which fits three columns and
    // one row at a pitch of 48.
    EXPECT_TRUE(layout.ListCell(1, 1, 3).Contains(window(634, 252)));
}

}  // namespace
