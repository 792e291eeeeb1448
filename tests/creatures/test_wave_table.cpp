// The authored waves: the checkout's file loads whole; each broken value is named with its path
// and costs only its own instruction, wave or group, or the built-in waves when nothing is left.
#include <gtest/gtest.h>

#include <string>

#include "creatures/WaveTable.h"

namespace {

using Kestrovan::WaveTable;
using SpawningFramework::WaveOrder;

// Looks for a fragment in the messages, so the cases pin the path or the reason and not the full
// wording.
bool Mentions(const WaveTable& table, const std::string& fragment) {
    for (const std::string& e : table.errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(WaveTable, TheCheckoutsWavesLoadWithoutErrors) {
    const WaveTable table = WaveTable::LoadDefault();
    EXPECT_TRUE(table.ok()) << (table.errors.empty() ? "" : table.errors.front());
    ASSERT_FALSE(table.night.groups.empty());
    ASSERT_FALSE(table.horde.groups.empty());
    // A file that fails to load would leave the built-in waves in place; a different group name
    // proves these came from the file.
    EXPECT_NE(table.night.groups.front().name, WaveTable::DefaultNight().groups.front().name);
    EXPECT_LE(table.night.minSpawnDistance, table.night.maxSpawnDistance);
    EXPECT_GT(table.horde.spawnChance, 0.0f);
    EXPECT_LT(table.horde.spawnChance, 1.0f);
}

// One night group of two waves around the part under test; the horde is kept minimal.
std::string File(const std::string& instruction, const std::string& waveExtra = "",
                 const std::string& nightExtra = "") {
    // Both extras are pasted in as raw text: waveExtra has to begin with a comma and nightExtra to
    // end with one. A "type" in waveExtra is a second key after the first, and the cases that use
    // it count on the later value being taken.
    return R"({"night": {)" + nightExtra + R"("groups": [{"name": "G", "type": "SpawnSequentially", "waves": [
               {"name": "Tested", "type": "SpawnSequentially")" +
           waveExtra + R"(, "instructions": [)" + instruction +
           R"(]},
               {"name": "Kept", "type": "SpawnSequentially", "instructions": [
                 {"type": "Zombie", "duration": [10, 10], "spawnInterval": [2, 2]}]}]}]},
             "horde": {"spawnChance": 0.5, "groups": [{"name": "H", "type": "SpawnSequentially", "waves": [
               {"name": "W", "type": "SpawnSequentially", "instructions": [
                 {"type": "Spider", "duration": [5, 5], "spawnInterval": [1, 1]}]}]}]}})";
}

TEST(WaveTable, BrokenValuesAreNamedAndCostOnlyTheirEntry) {
    struct Case {
        const char* name;
        std::string json;
        const char* error;
        // Waves left in the night's group (2 when the tested one survives).
        std::size_t waves;
    };
    const std::string good = R"({"type": "Zombie", "duration": [10, 10], "spawnInterval": [2, 1]})";
    // The tested wave holds a single instruction. Losing that leaves the wave empty, so it goes as
    // well and 1 wave remains. Faults in the night's own fields, such as its distances or curve,
    // leave both waves in place. Pairs are [unskilled, skilled]: in the spread case the unskilled
    // interval reaches down to 2 - 2 = 0, which is refused although the skilled one stays at 2.
    const std::vector<Case> cases{
        {"a whole file", File(good), "", 2},
        {"an unknown kind", File(R"({"type": "Dragon", "duration": [1, 1], "spawnInterval": [1, 1]})"),
         "unknown value 'Dragon'", 1},
        {"an interval of 0", File(R"({"type": "Zombie", "duration": [10, 10], "spawnInterval": [0, 1]})"),
         "wave 0 (Tested): instruction 0: field 'spawnInterval'", 1},
        {"a spread reaching 0",
         File(
             R"({"type": "Zombie", "duration": [10, 10], "spawnInterval": [2, 2], "spawnIntervalDeviation": [2, 0]})"),
         "every interval must be above 0", 1},
        {"a missing duration", File(R"({"type": "Zombie", "spawnInterval": [2, 2]})"), "field 'duration'", 1},
        {"a single number for a pair", File(R"({"type": "Zombie", "duration": 10, "spawnInterval": [2, 2]})"),
         "expected [unskilled, skilled]", 1},
        {"a misspelt field", File(R"({"type": "Zombie", "duration": [1, 1], "spawnIntervall": [2, 2]})"),
         "unknown field", 1},
        {"a random wave that adds no time",
         File(R"({"type": "Wait", "spawnInterval": [2, 2]})",
              R"(, "type": "SpawnRandomly", "totalWaveTime": 10)"),
         "needs a creature instruction", 1},
        {"a random wave without a time", File(good, R"(, "type": "SpawnRandomly")"), "field 'totalWaveTime'",
         1},
        {"a marker in a simultaneous wave",
         File(R"({"type": "Pause"})", R"(, "type": "SpawnSimultaneously", "totalWaveTime": 10)"),
         "Pause have no place", 1},
        {"distances out of order", File(good, "", R"("minSpawnDistance": 30, "maxSpawnDistance": 10, )"),
         "is above maxSpawnDistance", 2},
        {"a curve leaving 0..1", File(good, "", R"("spawnDistanceCurve": [[0, 0], [1, 2]], )"),
         "lies outside 0..1", 2},
        {"curve times that fall", File(good, "", R"("spawnDistanceCurve": [[0.5, 0], [0.2, 1]], )"),
         "must rise", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WaveTable table = WaveTable::Parse(c.json, "waves.json");
        if (*c.error == '\0') {
            EXPECT_TRUE(table.ok()) << table.errors.front();
        } else {
            EXPECT_TRUE(Mentions(table, c.error))
                << (table.errors.empty() ? "no error" : table.errors.front());
            // The path starts with the name handed to Parse, which works on the text given and not
            // on a file.
            EXPECT_TRUE(Mentions(table, "waves.json: night")) << "the path names the spawner";
        }
        ASSERT_EQ(table.night.groups.size(), 1u);
        EXPECT_EQ(table.night.groups[0].waves.size(), c.waves);
        // "Kept" stands last whether one or two waves remain, so this shows that the fault did not
        // spread to its neighbour.
        EXPECT_EQ(table.night.groups[0].waves.back().name, "Kept");
        // For the case of 30 and 10 this means that the values are repaired as well as reported.
        EXPECT_LE(table.night.minSpawnDistance, table.night.maxSpawnDistance);
        EXPECT_FLOAT_EQ(table.horde.spawnChance, 0.5f);
    }
}

TEST(WaveTable, ASpawnerWithNothingLeftAndAnUnreadableFileFallBackToTheBuiltInWaves) {
    // The loss climbs: an empty wave list drops group G, the night is then without groups, and the
    // built-in ones take over. The horde fails separately, by a chance above 1 and by text where a
    // list belongs, and gets its own defaults.
    const WaveTable noGroups = WaveTable::Parse(
        R"({"night": {"groups": [{"name": "G", "type": "SpawnSequentially", "waves": []}]},
            "horde": {"spawnChance": 2, "groups": "none"}})",
        "waves.json");
    EXPECT_TRUE(Mentions(noGroups, "group 0 (G): field 'waves': no wave left"));
    EXPECT_TRUE(Mentions(noGroups, "waves.json: night: no wave group left; the built-in waves are used"));
    EXPECT_TRUE(Mentions(noGroups, "field 'spawnChance': 2 is outside 0..1"));
    EXPECT_EQ(noGroups.night.groups.front().name, WaveTable::DefaultNight().groups.front().name);
    EXPECT_EQ(noGroups.horde.groups.front().name, WaveTable::DefaultHorde().groups.front().name);
    EXPECT_FLOAT_EQ(noGroups.horde.spawnChance, WaveTable::DefaultHorde().spawnChance);

    // Text that is no JSON, JSON that is no object, and an object with neither spawner: each
    // leaves both spawners with one built-in group.
    for (const char* text : {"{not json", "[1, 2]", "{}"}) {
        SCOPED_TRACE(text);
        const WaveTable broken = WaveTable::Parse(text, "waves.json");
        EXPECT_FALSE(broken.ok());
        EXPECT_EQ(broken.night.groups.size(), 1u);
        EXPECT_EQ(broken.horde.groups.size(), 1u);
        EXPECT_EQ(broken.horde.groups[0].waves[0].type, WaveOrder::SpawnSimultaneously);
    }
    // A file that cannot be opened is reported in the errors of the returned table, the same
    // channel as a broken value.
    const WaveTable missing = WaveTable::Load("/nonexistent/waves.json");
    EXPECT_TRUE(Mentions(missing, "cannot be opened"));
}

}  // namespace
