// Item, chest and furnace keys filled with random values and random kinds never crash a load,
// and a load after a save of what was loaded gives the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsWorld.h"

namespace KestrovanTest {
namespace {

// Loads randomly spoiled stores for 60 rounds and checks that a restart brings back the same
// number of stacks, chests and furnaces. Fill decides for each key whether it is left out, stored
// with the wrong kind or given a value, taking its numbers from Wild and its lists from WildArray.
// All of them draw from one generator, so adding, removing or reordering a draw changes what the
// rest of the run stores.
std::int32_t Wild(GameRandom& r) {
    switch (r.Next(6)) {
        case 0:
            // 1 << 30 is 1073741824, half of the 32-bit limit, so neither the shift nor the
            // negation overflows.
            return -r.Next(1 << 30);
        case 1:
            return r.Next(1 << 30);
        case 2:
            // The authored item table has 37 entries, so this range reaches valid types as well as
            // numbers just outside them on both sides, such as -1 or 40.
            return r.Next(-3, 80);
        case 3:
            return 0;
        case 4:
            // The largest 32-bit signed value, which overflows as soon as loading code adds one to
            // it.
            return 2147483647;
        default:
            return r.Next(1, 5);
    }
}

std::vector<std::int32_t> WildArray(GameRandom& r) {
    // The length is drawn apart from any capacity key, so a chest's arrays can be empty, too short
    // or too long for it.
    std::vector<std::int32_t> v(static_cast<std::size_t>(r.Next(0, 40)));
    for (auto& x : v) x = Wild(r);
    return v;
}

void Fill(Saving& s, GameRandom& r) {
    // Index 1 is given on purpose only in part: furnace1 gets no key but its x, so a load also
    // meets entries that begin and then break off.
    const std::vector<std::string> intKeys = {"itemCount",
                                              "count0",
                                              "type0",
                                              "subType0",
                                              "count1",
                                              "type1",
                                              "subType1",
                                              "durability0",
                                              "equipped0",
                                              "quickbarcount0",
                                              "quickbartype0",
                                              "quickbarsubType0",
                                              "quickbarDurability0",
                                              "furnace0x",
                                              "furnace0y",
                                              "furnace0z",
                                              "furnace0inputType",
                                              "furnace0inputSubType",
                                              "furnace0inputCount",
                                              "furnace0smeltingTime",
                                              "furnace0outputType",
                                              "furnace0outputSubType",
                                              "furnace0outputCount",
                                              "furnace0heatItemType",
                                              "furnace0heatBlockType",
                                              "furnace0heatSourceCount",
                                              "furnace0burningTime",
                                              "furnace1x",
                                              "chest0x",
                                              "chest0y",
                                              "chest0z",
                                              "chest0capacity",
                                              "chest1x",
                                              "chest1capacity"};
    const std::vector<std::string> arrayKeys = {
        "buffTypes0",   "quickBarBuffTypes0", "chest0types", "chest0blockTypes",     "chest0counts",
        "chest0buffs1", "chest0durability",   "chest1types", "ingredientComboData0", "ingredientComboData3"};
    for (const auto& k : intKeys) {
        // 0 leaves the key missing, 3 stores text where a number belongs, and 1 and 2 both store a
        // number.
        const std::int32_t pick = r.Next(4);
        if (pick == 0) continue;
        if (pick == 3)
            s.SetString(k, "not a number");
        else
            s.SetInt(k, Wild(r));
    }
    for (const auto& k : arrayKeys) {
        const std::int32_t pick = r.Next(4);
        if (pick == 0) continue;
        if (pick == 3)
            s.SetString(k, "garbage");
        else
            s.SetIntArray(k, WildArray(r));
    }
    // The text mixes a good piece with an empty one, a letter and -99999999999, which lies below
    // the 32-bit minimum of -2147483648.
    if (r.Next(2)) s.SetString("gridIndex0", r.Next(2) ? "1,,x,-99999999999,3" : "");
}

TEST(FuzzedItemKeys, NeverCrashAndLoadTheSameAfterASave) {
    // The fixed seed makes a failing round repeatable, and keeping the generator outside the loop
    // gives each round new values.
    GameRandom r(2024);
    for (int round = 0; round < 60; ++round) {
        ItemsWorld world;
        Fill(*world.store, r);
        world.Reload();
        // The sizes come from the first load and not from what Fill wrote, because bad entries may
        // be dropped; only the second load has to agree with the first.
        const std::size_t stacks = world.Items().inventory.size();
        const std::size_t chests = world.Chests().chests.size();
        const std::size_t furnaces = world.Furnaces().furnaces.size();
        // itemCount can be 2147483647 here, so the load has to limit the number of slots itself.
        EXPECT_LE(stacks, 65536u);
        world.Restart();
        EXPECT_EQ(world.Items().inventory.size(), stacks);
        EXPECT_EQ(world.Chests().chests.size(), chests);
        EXPECT_EQ(world.Furnaces().furnaces.size(), furnaces);
        // What loaded is usable: every stack it kept holds at least one item.
        for (const auto& s : world.Items().inventory) {
            // A hole in the inventory is a null pointer, so it is passed over before the count is
            // read.
            if (s) {
                EXPECT_GE(s->count, 1);
            }
        }
        for (const auto& c : world.Chests().chests) {
            for (const auto& s : c.slotStacks) {
                if (s) {
                    EXPECT_GE(s->count, 1);
                }
            }
        }
    }
}

}  // namespace
}  // namespace KestrovanTest
