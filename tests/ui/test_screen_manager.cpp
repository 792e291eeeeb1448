// The screen manager: which panels each screen shows, the toggles, the cursor and the flags it
// owns while a screen is open, its silence without an enabled player, and the history it
// records for the run report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "interaction/BlockInteractionHandler.h"
#include "player/MouseLook.h"
#include "player/Player.h"
#include "screens/ScreenHistory.h"
#include "screens/UIManager.h"
#include "ui/UiTestSupport.h"

namespace {

using Kestrovan::Player;
using Kestrovan::ScreenKind;
using Kestrovan::Screens::Panel;
using Kestrovan::Screens::PanelCount;
using Kestrovan::Screens::ScreenHistory;
using Kestrovan::Screens::UIManager;

class ScreenManager : public uitest::UiTest {
protected:
    // The history, the screenOpen flag and Player::Instance are static and outlive a test, so they
    // are set to known values before the manager exists. The panels' show and hide are replaced by
    // recorders that note what the manager asked for, and no real screen is needed.
    void SetUp() override {
        UiTest::SetUp();
        ScreenHistory::Clear();
        Kestrovan::BlockInteractionHandler::screenOpen = false;
        auto& playerObject = engine::GameObject::Create("Player");
        look = &playerObject.AddComponent<Kestrovan::MouseLook>();
        player = &playerObject.AddComponent<Player>();
        player->mouseInput = {look, nullptr};
        Player::Instance = player;
        manager = &engine::GameObject::Create("Screens").AddComponent<UIManager>();
        for (std::size_t n = 0; n < PanelCount; ++n) {
            // n is captured by value because the recorder runs long after the loop has ended; a
            // reference would dangle.
            manager->panels[n].show = [this, n](bool flag) {
                shown[n] = true;
                flags[n] = flag;
                // The options screen opens itself through the manager, as in the game.
                if (static_cast<Panel>(n) == Panel::Options) {
                    // A show that arrives while the options are open acts as a toggle: hide() runs
                    // from inside it and sets shown back to false.
                    if (optionsOpen)
                        manager->panels[n].hide();
                    else {
                        // Set before OpenGUI, so that a show coming back from inside that call
                        // takes the hide branch and does not call OpenGUI again without end.
                        optionsOpen = true;
                        manager->OpenGUI(ScreenKind::Options);
                    }
                }
            };
            manager->panels[n].hide = [this, n] {
                shown[n] = false;
                // Hiding the options screen closes the screens again, from inside a close.
                if (static_cast<Panel>(n) == Panel::Options && optionsOpen) {
                    // Cleared before CloseGUI for the same reason: a nested hide then finds the
                    // options closed and goes no further.
                    optionsOpen = false;
                    manager->CloseGUI(true);
                }
            };
        }
    }
    void TearDown() override {
        // The pointer is static and would otherwise still refer to this test's player in the next
        // test.
        Player::Instance = nullptr;
        Kestrovan::BlockInteractionHandler::screenOpen = false;
        ScreenHistory::Clear();
        // The cursor rule locked it; other tests point at things.
        engine::Cursor::lockState = engine::CursorLockMode::None;
        engine::Cursor::visible = true;
        UiTest::TearDown();
    }
    bool Shown(Panel panel) const { return shown[static_cast<std::size_t>(panel)]; }
    // The argument of the latest show call. Hiding does not reset it, so it means something only
    // for a panel that is shown.
    bool Flag(Panel panel) const { return flags[static_cast<std::size_t>(panel)]; }

    Player* player = nullptr;
    Kestrovan::MouseLook* look = nullptr;
    UIManager* manager = nullptr;
    bool shown[PanelCount] = {};
    bool flags[PanelCount] = {};
    bool optionsOpen = false;
};

enum class Call {
    Inventory,
    Crafting,
    Alchemy,
    Stats,
    KeyBinding,
    GameOver,
    Escape,
    Move,
    Bench,
    Chest,
    Furnace
};

// The first six calls go through the manager's OpenClose methods, while Bench, Chest and Furnace
// open their screen by kind, as a block in the world would. Escape and Move both close and differ
// in the flag: with nothing open, true brings up the options and false does nothing.
void Press(UIManager& manager, Call call) {
    switch (call) {
        case Call::Inventory:
            manager.OpenCloseInventory();
            break;
        case Call::Crafting:
            manager.OpenCloseCrafting();
            break;
        case Call::Alchemy:
            manager.OpenCloseAlchemy();
            break;
        case Call::Stats:
            manager.OpenCloseStats();
            break;
        case Call::KeyBinding:
            manager.OpenCloseKeyBinding();
            break;
        case Call::GameOver:
            manager.OpenCloseGameOVer();
            break;
        case Call::Escape:
            manager.CloseGUI(true);
            break;
        case Call::Move:
            manager.CloseGUI(false);
            break;
        case Call::Bench:
            manager.OpenGUI(ScreenKind::Crafting);
            break;
        case Call::Chest:
            manager.OpenGUI(ScreenKind::ChestInventory);
            break;
        case Call::Furnace:
            manager.OpenGUI(ScreenKind::Smelting);
            break;
    }
}

TEST_F(ScreenManager, EachSequenceEndsOnItsScreenWithItsPanels) {
    // A sequence of calls and the state it must end in. Each case starts with every screen closed,
    // so its calls can be read without regard to the cases before it.
    struct Case {
        const char* name;
        std::vector<Call> calls;
        ScreenKind state;
        std::vector<Panel> panels;  // shown at the end; every other panel hidden
        // Compared only when the sequence ends on the crafting screen: false for crafting opened
        // by its key, true for a bench.
        bool craftingFullGrid = false;
    };
    // Pressing Escape twice is the delicate case. The second press hides the options, whose hide
    // calls CloseGUI(true) again from inside the first close; if that nested call were taken for a
    // new Escape with nothing open, the options would come straight back.
    const Case cases[] = {
        {"inventory key", {Call::Inventory}, ScreenKind::Inventory, {Panel::Inventory, Panel::Player}},
        {"inventory key twice", {Call::Inventory, Call::Inventory}, ScreenKind::None, {}},
        {"escape opens the options", {Call::Escape}, ScreenKind::Options, {Panel::Options}},
        {"escape again closes them", {Call::Escape, Call::Escape}, ScreenKind::None, {}},
        {"crafting key over the inventory: reduced grid",
         {Call::Inventory, Call::Crafting},
         ScreenKind::Crafting,
         {Panel::Inventory, Panel::Crafting},
         false},
        {"a bench: full grid",
         {Call::Bench},
         ScreenKind::Crafting,
         {Panel::Inventory, Panel::Crafting},
         true},
        {"statistics alone", {Call::Stats}, ScreenKind::Stats, {Panel::Stats}},
        {"keys alone", {Call::KeyBinding}, ScreenKind::KeyBinding, {Panel::KeyBinding}},
        {"game over shows the inventory", {Call::GameOver}, ScreenKind::GameOver, {Panel::Inventory}},
        {"alchemy toggles", {Call::Alchemy, Call::Alchemy}, ScreenKind::None, {}},
        {"the inventory key from statistics",
         {Call::Stats, Call::Inventory},
         ScreenKind::Inventory,
         {Panel::Inventory, Panel::Player}},
        {"moving closes without options", {Call::Chest, Call::Move}, ScreenKind::None, {}},
        {"moving with nothing open opens nothing", {Call::Move}, ScreenKind::None, {}},
        {"the inventory key closes a chest", {Call::Chest, Call::Inventory}, ScreenKind::None, {}},
        {"the inventory key closes a furnace", {Call::Furnace, Call::Inventory}, ScreenKind::None, {}},
    };
    for (const Case& c : cases) {
        // Closed with false, since true with nothing open would bring up the options. The
        // recorders are reset after the close because hiding panels writes to them.
        manager->CloseGUI(false);
        optionsOpen = false;
        for (bool& s : shown) s = false;
        for (Call call : c.calls) Press(*manager, call);
        EXPECT_EQ(manager->state, c.state) << c.name;
        // Every panel is compared, so one left over from an earlier screen in the sequence fails
        // the case too.
        for (std::size_t n = 0; n < PanelCount; ++n) {
            const bool expected =
                std::find(c.panels.begin(), c.panels.end(), static_cast<Panel>(n)) != c.panels.end();
            EXPECT_EQ(shown[n], expected) << c.name << ", panel " << n;
        }
        // The flag keeps its value from case to case, so it is read only where the crafting panel
        // has just been shown.
        if (c.state == ScreenKind::Crafting) {
            EXPECT_EQ(Flag(Panel::Crafting), c.craftingFullGrid) << c.name;
        }
        // The flag, the mouse look and the cursor lock must all agree with the state: with a
        // screen open, block interaction is told so, looking around is off and the cursor is free.
        EXPECT_EQ(Kestrovan::BlockInteractionHandler::screenOpen, c.state != ScreenKind::None) << c.name;
        EXPECT_EQ(look->enabled(), c.state == ScreenKind::None) << c.name;
        EXPECT_EQ(engine::Cursor::lockState == engine::CursorLockMode::Locked, c.state == ScreenKind::None)
            << c.name;
        // Visibility is demanded only while a screen is open; with none open the expression holds
        // whatever the cursor does.
        EXPECT_EQ(engine::Cursor::visible || c.state == ScreenKind::None, true) << c.name;
    }
}

TEST_F(ScreenManager, NothingHappensWhileThePlayerIsDisabledOrMissing) {
    // The first pass disables the player, the second takes the instance away; the manager must
    // keep still in both.
    for (bool missing : {false, true}) {
        // Done while the player is present and enabled, because a close is ignored otherwise. The
        // second pass needs it: the first one ends with the inventory open.
        manager->CloseGUI(false);
        if (missing)
            Player::Instance = nullptr;
        else
            player->SetEnabled(false);
        for (Call call : {Call::Inventory, Call::Crafting, Call::Alchemy, Call::Stats, Call::KeyBinding,
                          Call::GameOver, Call::Escape, Call::Bench, Call::Chest}) {
            Press(*manager, call);
            EXPECT_EQ(manager->state, ScreenKind::None);
        }
        // The recorders show that no panel was even asked to open, which the state alone would not
        // reveal.
        for (bool s : shown) EXPECT_FALSE(s);
        EXPECT_FALSE(Kestrovan::BlockInteractionHandler::screenOpen);
        // Both are restored whichever was changed, as OpenCloseInventory below would otherwise be
        // ignored and there would be no open screen to test.
        Player::Instance = player;
        player->SetEnabled(true);
        // An open screen stays open too.
        manager->OpenCloseInventory();
        if (missing)
            Player::Instance = nullptr;
        else
            player->SetEnabled(false);
        // The flag is true, so a manager that did not check the player would close the inventory
        // here.
        manager->CloseGUI(true);
        EXPECT_EQ(manager->state, ScreenKind::Inventory);
        Player::Instance = player;
        player->SetEnabled(true);
    }
}

TEST_F(ScreenManager, TheHistoryRecordsEachChangeOnceAndKeepsTheNewestThousand) {
    manager->OpenCloseInventory();
    // OpenGUI does not toggle: asking for the screen that is already open leaves it open, and the
    // next call is what closes it.
    manager->OpenGUI(ScreenKind::Inventory);  // no change, no entry
    manager->OpenCloseInventory();
    ScreenHistory::RecordSceneLoad("Main Scene");
    const auto entries = ScreenHistory::Entries();
    // The entries are the opening, the closing, which is recorded as "None", and the scene load.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Inventory");
    EXPECT_EQ(entries[1].name, "None");
    EXPECT_EQ(entries[2].name, "Main Scene");
    EXPECT_EQ(ScreenHistory::Open(), "None") << "a scene load is not a screen";

    // With the three entries above, 1503 are recorded. The newest 1000 are kept, so 500 to 1499
    // remain and the oldest go first.
    for (int i = 0; i < 1500; ++i) ScreenHistory::Record(std::to_string(i));
    ASSERT_EQ(ScreenHistory::Entries().size(), ScreenHistory::MaxEntries);
    EXPECT_EQ(ScreenHistory::Entries().front().name, "500");
    EXPECT_EQ(ScreenHistory::Entries().back().name, "1499");
    // Open() gives the latest screen recorded, which the trimming at the front must not disturb.
    EXPECT_EQ(ScreenHistory::Open(), "1499");
}

}  // namespace
