/*
 * Reads the creature table from JSON and keeps going past mistakes: a bad value falls back to its
 * default, a bad drop, box or skin is left out, and a creature is refused only over its kind or
 * for want of a usable box. Load reads the file and logs the messages, while Parse only gathers
 * them in the table's error list, which the nested readers all share. Skins have to be read before
 * creatures, because each box is checked against them. Find and Skin serve both these checks and
 * later lookups.
 */
#include "creatures/AnimalTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "base/AssetReader.h"
#include "blocks/ItemGroup.h"
#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"
#include "engine/core/Debug.h"
#include "items/ItemEnums.h"

namespace Kestrovan {
namespace {

using nlohmann::json;

// The ending given to readers whose mistakes cost a single value; readers for list entries say
// instead that the entry is dropped.
constexpr std::string_view KeepsDefault = "keeping the default";

// The returned function holds the names by reference, so it is good only while they live. The
// calls here pass it straight to Enum and do not store it.
template <class Names>
auto Parser(const Names& names) {
    return [&names](const std::string& name) { return names.TryParse(name); };
}

// Both ends of a range: a min above its max is swapped back to the defaults.
void Range(AssetReader& r, const char* minKey, const char* maxKey, float& min, float& max) {
    // Kept before reading, since the reads overwrite both ends. An end not given in the file is
    // judged by its default: with idle times of 2 to 6, a file that sets only the minimum to 8
    // gets 2 and 6 back. Equal ends pass.
    const float oldMin = min, oldMax = max;
    r.Number(minKey, min, 0.0f);
    r.Number(maxKey, max, 0.0f);
    if (min > max) {
        // Reported before the reset, so the message shows the refused numbers.
        r.Error(minKey, fmt::format("{} is above {} ({})", min, maxKey, max));
        min = oldMin;
        max = oldMax;
    }
}

// Chances are fractions: 0.3 lies within the limits, 30 does not.
void Chance(AssetReader& r, const char* key, float& value) {
    r.Number(key, value, 0.0f, 1.0f);
}

// Expects settings that already hold their defaults and writes over them. The curves have no key
// here and stay the straight lines the struct gives them. A new setting needs its line here, or
// its key counts as unknown when the entry is closed.
void ReadSettings(AssetReader& r, AnimalSettings& s) {
    r.Number("movingSpeed", s.movingSpeed, 0.0f, 100.0f);
    r.Number("runningSpeed", s.runningSpeed, 0.0f, 100.0f);
    Range(r, "minIdleTime", "maxIdleTime", s.minIdleTime, s.maxIdleTime);
    Range(r, "minWalkTime", "maxWalkTime", s.minWalkTime, s.maxWalkTime);
    Range(r, "minWanderDistance", "maxWanderDistance", s.minWanderDistance, s.maxWanderDistance);
    Range(r, "minJumpingTime", "maxJumpingTime", s.minJumpingTime, s.maxJumpingTime);
    Range(r, "minAttackingDamage", "maxAttackingDamage", s.minAttackingDamage, s.maxAttackingDamage);
    Range(r, "minAttackSpeed", "maxAttackingSpeed", s.minAttackSpeed, s.maxAttackingSpeed);
    // The file holds the squared distance: 4 reaches 2 units and the default aggro range of 100
    // reaches 10.
    r.Number("attackRange", s.attackRange, 0.0f);
    r.Number("aggroRange", s.aggroRange, 0.0f);
    Range(r, "minKnockBackPower", "maxKnockBackPower", s.minKnockBackPower, s.maxKnockBackPower);
    // No limits are given here, nor for the stacking force below: the defaults of both are
    // negative, so a lower limit of zero would shut them out.
    r.Number("maxFallingSpeed", s.maxFallingSpeed);
    r.Number("turningSpeed", s.turningSpeed, 0.0f);
    r.Number("acceleration", s.acceleration, 0.0f);
    r.Number("knockBackRatio", s.knockBackRatio, 0.0f);
    r.Number("knockBackTime", s.knockBackTime, 0.0f);
    r.Number("knockBackStackingForce", s.knockBackStackingForce);
    // The lower limit lies just above zero so that a template never starts out with no health.
    r.Number("maxHealth", s.maxHealth, 0.001f);
    r.Bool("aggressive", s.aggressive);
    r.Number("jumpHeight", s.jumpHeight, 0.0f, 10.0f);
    r.Enum("idleSound", s.idleSound, Parser(SoundKindNames));
    r.Enum("idleSoundGroup", s.idleSoundGroup, Parser(SoundGroupNames));
    Range(r, "minIdlePlayTime", "maxIdlePlayTime", s.minIdlePlayTime, s.maxIdlePlayTime);
    r.Enum("takingDamageSound", s.takingDamageSound, Parser(SoundKindNames));
    r.Enum("takingDamageSoundGroup", s.takingDamageSoundGroup, Parser(SoundGroupNames));
    r.Enum("dyingSound", s.dyingSound, Parser(SoundKindNames));
    r.Enum("dyingSoundGroup", s.dyingSoundGroup, Parser(SoundGroupNames));
    r.Bool("doesBurnDuringTheDay", s.doesBurnDuringTheDay);
    r.Enum("matingTriggerItems", s.matingTriggerItems, Parser(ItemGroupNames));
    r.Number("breedingDelay", s.breedingDelay, 0.0f);
    r.Number("timeToFindMate", s.timeToFindMate, 0.0f);
    r.Number("matingTime", s.matingTime, 0.0f);
    Chance(r, "chanceForTwins", s.chanceForTwins);
    r.Vector("breedingEffectOffset", s.breedingEffectOffset);
    Range(r, "minGrowingTime", "maxGrowingTime", s.minGrowingTime, s.maxGrowingTime);
    r.Number("startingSize", s.startingSize, 0.05f, 1.0f);
    r.Number("explodingDelayTime", s.explodingDelayTime, 0.0f);
    r.Number("explosionRange", s.explosionRange, 0.0f, 64.0f);
    Chance(r, "keepBlocksChance", s.keepBlocksChance);
}

// Adds the drops that read without fault; a bad one is left out and the rest stay. No "drops" key
// means the creature drops nothing. The kind must be set in the settings beforehand, as the
// spawner takes its name from it.
void ReadDrops(AssetReader& r, AnimalSettings& s, std::vector<std::string>& errors) {
    const json* drops = r.Get("drops");
    if (drops == nullptr) return;
    if (!drops->is_array()) return r.Error("drops", "expected a list");
    s.itemsToSpawn.name = std::string(AnimalTypeNames.ToString(s.animalType));
    for (std::size_t i = 0; i < drops->size(); ++i) {
        const json& entry = (*drops)[i];
        if (!entry.is_object()) {
            r.Error("drops", fmt::format("element {} is not an object", i));
            continue;
        }
        AssetReader d(entry, fmt::format("{}: drop {}", r.context(), i), errors, "dropping the entry");
        ItemSpawner::Entry drop;
        d.Enum("item", drop.item, Parser(ItemTypeNames), true);
        d.Number("min", drop.minSpawnCount, 0, 64);
        d.Number("max", drop.maxSpawnCount, 0, 64);
        d.Number("chance", drop.spawnChance, 0.0f, 1.0f);
        if (drop.minSpawnCount > drop.maxSpawnCount) d.Error("min", "is above max");
        d.RejectUnknownKeys();
        // The item is tested apart from the errors, so an entry that reads well but names no item
        // is still kept out.
        if (!d.failed() && drop.item != ItemType::None) s.itemsToSpawn.entries.push_back(drop);
    }
}

// Returns whether at least one box was accepted. Faulty boxes are left out one by one, so a
// creature may be built with fewer boxes than the file lists.
bool ReadRig(AssetReader& r, AnimalDefinition& definition, const AnimalTable& table,
             std::vector<std::string>& errors) {
    const json* rig = r.Get("rig", true);
    if (rig == nullptr || !rig->is_array() || rig->empty()) {
        // The key was asked for as required, so a message is added only when it is there with the
        // wrong shape or an empty list.
        if (rig != nullptr) r.Error("rig", "expected a list of boxes");
        return false;
    }
    for (std::size_t i = 0; i < rig->size(); ++i) {
        const json& entry = (*rig)[i];
        if (!entry.is_object()) {
            r.Error("rig", fmt::format("element {} is not an object", i));
            continue;
        }
        AssetReader p(entry, fmt::format("{}: box {}", r.context(), i), errors, "leaving the box out");
        AnimalRigPart part;
        p.String("name", part.name);
        p.String("skin", part.skin);
        p.String("role", part.role);
        p.Vector("position", part.position);
        p.Vector("offset", part.offset);
        p.Vector("size", part.size);
        if (part.name.empty()) p.Error("name", "missing");
        if (table.Skin(part.skin) == nullptr) p.Error("skin", fmt::format("unknown skin '{}'", part.skin));
        // Asking for "not all positive" also refuses a NaN, which a test for "zero or less" would
        // let through.
        if (!(part.size.x > 0.0f && part.size.y > 0.0f && part.size.z > 0.0f))
            p.Error("size", "must be positive");
        // These words must match the ones StatesFor knows: a role allowed here but not handled
        // there would give a box that never moves. An empty role is valid and means just that.
        if (!part.role.empty() && part.role != "legA" && part.role != "legB" && part.role != "head" &&
            part.role != "arm")
            p.Error("role", fmt::format("unknown role '{}'", part.role));
        p.RejectUnknownKeys();
        if (!p.failed()) definition.rig.push_back(part);
    }
    return !definition.rig.empty();
}

// Changes the effect in place, so whatever the file leaves out keeps its earlier value.
void ReadEffect(AssetReader& r, const char* key, AnimalEffect& effect, std::vector<std::string>& errors) {
    const json* value = r.Get(key);
    if (value == nullptr || !value->is_object()) return;
    AssetReader e(*value, fmt::format("{}: effect '{}'", r.context(), key), errors,
                  std::string(KeepsDefault));
    e.Colour("colour", effect.colour);
    e.Number("size", effect.size, 0.01f, 4.0f);
    // Read into a copy first, because the word becomes part of a picture's file name: an unknown
    // one must not reach the effect.
    std::string sprite = effect.sprite;
    e.String("sprite", sprite);
    if (sprite == "heart" || sprite == "flame" || sprite == "puff")
        effect.sprite = sprite;
    else
        e.Error("sprite", fmt::format("'{}' is not heart, flame or puff", sprite));
    // The upper limits also bound the room EffectTemplate reserves: burst 500, rate 200 and
    // lifetime 10 come to 500 + 3000 + 1 = 3501 particles.
    e.Number("rate", effect.rate, 0.0f, 200.0f);
    e.Number("burst", effect.burst, 0, 500);
    e.Number("lifetime", effect.lifetime, 0.05f, 10.0f);
    e.Number("speed", effect.speed, 0.0f, 50.0f);
    e.Number("spread", effect.spread, 0.0f, 180.0f);
    e.Number("gravity", effect.gravity, -10.0f, 10.0f);
    e.Vector("box", effect.box);
    e.RejectUnknownKeys();
}

}  // namespace

// The pointer leads into the list of creatures and stops being valid when that list grows or the
// table goes away. The same holds for Skin.
const AnimalDefinition* AnimalTable::Find(AnimalType kind) const {
    for (const AnimalDefinition& definition : creatures)
        if (definition.settings.animalType == kind) return &definition;
    return nullptr;
}

// The first match wins, so of two skins with one name the later is never used.
const AnimalSkin* AnimalTable::Skin(std::string_view name) const {
    for (const AnimalSkin& skin : skins)
        if (skin.name == name) return &skin;
    return nullptr;
}

// Points into the source tree, so an edit to the file counts at the next load without a build.
std::string AnimalTable::DefaultPath() {
    return std::string(KV_SOURCE_DIR) + "/assets/creatures.json";
}

// Does not fail outright: an unreadable file gives a table of defaults with no creatures and the
// reason in its errors. Messages from parsing say "creatures.json" whatever the path was.
AnimalTable AnimalTable::Load(const std::string& path) {
    std::string error;
    const auto text = AssetReader::ReadFile(path, error);
    if (!text) {
        engine::Debug::LogError(error + "; no creatures");
        AnimalTable empty;
        empty.errors.push_back(error);
        return empty;
    }
    AnimalTable table = Parse(*text, "creatures.json");
    for (const std::string& line : table.errors) engine::Debug::LogError(line);
    return table;
}

AnimalTable AnimalTable::Parse(std::string_view text, std::string_view fileName) {
    AnimalTable table;
    std::string error;
    const auto document = AssetReader::ParseDocument(text, fileName, error);
    if (!document || !document->is_object()) {
        table.errors.push_back(document ? fmt::format("{}: expected an object; no creatures", fileName)
                                        : error + "; no creatures");
        return table;
    }
    AssetReader top(*document, std::string(fileName), table.errors, std::string(KeepsDefault));
    top.Number("HerdSeed", table.herdSeed);
    top.Number("burningTickTime", table.burningTickTime, 0.01f);
    top.Number("burningDamagePerTick", table.burningDamagePerTick, 0.0f);
    if (const json* effects = top.Get("effects"); effects != nullptr && effects->is_object()) {
        AssetReader e(*effects, fmt::format("{}: effects", fileName), table.errors,
                      std::string(KeepsDefault));
        ReadEffect(e, "matingParticleEffect", table.matingEffect, table.errors);
        ReadEffect(e, "dayTimeBurningEffect", table.burningEffect, table.errors);
        ReadEffect(e, "explosionEffect", table.explosionEffect, table.errors);
        e.RejectUnknownKeys();
    }
    if (const json* skins = top.Get("skins"); skins != nullptr && skins->is_array()) {
        for (std::size_t i = 0; i < skins->size(); ++i) {
            AssetReader s((*skins)[i], AssetReader::EntryContext(fileName, i), table.errors,
                          "leaving the skin out");
            AnimalSkin skin;
            s.String("name", skin.name);
            s.Colour("colour", skin.colour);
            s.String("pattern", skin.pattern);
            s.RejectUnknownKeys();
            if (skin.name.empty()) s.Error("name", "missing");
            // Leaving a skin out carries on: each box that names it is refused in turn, and a
            // creature with no other boxes loses its template.
            if (!s.failed()) table.skins.push_back(skin);
        }
    }
    const json* creatures = top.Get("creatures", true);
    if (creatures != nullptr && creatures->is_array()) {
        for (std::size_t i = 0; i < creatures->size(); ++i) {
            const json& entry = (*creatures)[i];
            // The kind is looked up ahead of the reader so that its messages can name the
            // creature. The tests must come in this order: reading a missing key of a const object
            // is undefined, and get throws on a value that is no string.
            const std::string name = entry.is_object() && entry.contains("kind") && entry["kind"].is_string()
                                         ? entry["kind"].get<std::string>()
                                         : std::string();
            AssetReader r(entry, AssetReader::EntryContext(fileName, i, name), table.errors,
                          std::string(KeepsDefault));
            AnimalDefinition definition;
            AnimalType kind = AnimalType::None;
            r.Enum("kind", kind, Parser(AnimalTypeNames), true);
            if (!IsCreatureKind(static_cast<std::int32_t>(kind))) {
                r.Error("kind", "is not a creature kind", "no template for the entry");
                continue;
            }
            // Only creatures already stored count. A first entry thrown out for having no boxes
            // does not block a second one of the same kind.
            if (table.Find(kind) != nullptr) {
                r.Error("kind", "a second entry for the kind", "no template for the entry");
                continue;
            }
            definition.settings.animalType = kind;
            ReadSettings(r, definition.settings);
            ReadDrops(r, definition.settings, table.errors);
            if (const json* collider = r.Get("collider"); collider != nullptr && collider->is_object()) {
                AssetReader c(*collider, r.context() + ": collider", table.errors, std::string(KeepsDefault));
                c.Vector("size", definition.colliderSize);
                c.Vector("center", definition.colliderCenter);
                c.RejectUnknownKeys();
            }
            // Held in a variable so that unknown keys are still reported for an entry that is
            // about to be refused.
            const bool rigged = ReadRig(r, definition, table, table.errors);
            r.RejectUnknownKeys();
            if (!rigged) {
                table.errors.push_back(r.context() + ": no boxes to draw; no template for the entry");
                continue;
            }
            table.creatures.push_back(std::move(definition));
        }
    }
    top.RejectUnknownSections();
    return table;
}

// Checks kinds named by other data and returns how many entries lack a template. A kind listed
// twice is logged and counted twice; an empty list gives 0.
std::int32_t AnimalTable::CheckKinds(const std::vector<std::int32_t>& kinds, std::string_view what) const {
    std::int32_t missing = 0;
    for (const std::int32_t kind : kinds) {
        // The range is tested first, so Find is asked only about numbers that are creature kinds.
        if (IsCreatureKind(kind) && Find(static_cast<AnimalType>(kind)) != nullptr) continue;
        ++missing;
        const std::string_view name = AnimalTypeNames.ToString(static_cast<AnimalType>(kind));
        engine::Debug::LogError(
            fmt::format("{} names creature kind {} ({}), which has no template: none of it is made", what,
                        kind, name.empty() ? "unknown" : name));
    }
    return missing;
}

}  // namespace Kestrovan
