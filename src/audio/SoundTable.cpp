/*
 * Turns the sound JSON into a table that is always complete: the constructor fills in defaults,
 * and Parse overwrites a value only once it has passed its check. Load feeds Parse from a file,
 * and Parse hands each clip and group entry to a reader along with a text naming its place for the
 * log. Names become kinds or groups first, and those serve as array indexes, so the checks on them
 * also keep the indexes in range.
 */
#include "audio/SoundTable.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>

#include "BuildPaths.h"
#include "engine/core/Debug.h"

namespace Kestrovan {
namespace {

bool IsPlayableKind(SoundKind kind) {
    // Both ends are excluded: None is no sound, and Last equals the array size, one past the last
    // index.
    return kind > SoundKind::None && kind < SoundKind::Last;
}

void ReadClip(SoundTable& table, std::size_t kind, const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object()) {
        engine::Debug::LogWarning(fmt::format("{}: not an object; pitch 1 and volume 1", where));
        return;
    }
    // Pitch and volume are checked apart, so a bad pitch still lets a good volume through.
    if (const auto pitch = entry.find("pitch"); pitch != entry.end()) {
        const bool pair =
            pitch->is_array() && pitch->size() == 2 && (*pitch)[0].is_number() && (*pitch)[1].is_number();
        const float low = pair ? (*pitch)[0].get<float>() : 0.0f;
        const float high = pair ? (*pitch)[1].get<float>() : 0.0f;
        // [0.9, 1.1] and [1, 1] pass, the second as a fixed pitch; [1.1, 0.9] and [0, 1] leave the
        // defaults. The pair is stored only as a whole.
        if (!pair || !std::isfinite(low) || !std::isfinite(high) || low <= 0.0f || low > high) {
            engine::Debug::LogWarning(fmt::format(
                "{}: pitch must be two numbers above 0, the lower first; pitch 1 is used", where));
        } else {
            table.minPitch[kind] = low;
            table.maxPitch[kind] = high;
        }
    }
    if (const auto volume = entry.find("volume"); volume != entry.end()) {
        // -1 stands for a value that is no number, so the range test below rejects it too; 0
        // passes and means silence.
        const float value = volume->is_number() ? volume->get<float>() : -1.0f;
        if (!std::isfinite(value) || value < 0.0f || value > 1.0f) {
            engine::Debug::LogWarning(fmt::format("{}: volume must lie in 0 to 1; volume 1 is used", where));
        } else {
            table.volume[kind] = value;
        }
    }
}

void ReadGroup(SoundTable& table, std::size_t group, const nlohmann::json& members,
               const std::string& where) {
    if (!members.is_array()) {
        engine::Debug::LogWarning(fmt::format("{}: not a list of sounds; the group plays nothing", where));
        return;
    }
    for (const auto& member : members) {
        // A member that is not a string becomes an empty optional, so get is not called on the
        // wrong type, where it would throw.
        const std::optional<SoundKind> kind =
            member.is_string() ? ParseSoundKind(member.get<std::string>()) : std::optional<SoundKind>{};
        if (!kind || !IsPlayableKind(*kind)) {
            engine::Debug::LogWarning(fmt::format("{}: {} is no sound; left out", where, member.dump()));
            continue;
        }
        table.groups[group].push_back(*kind);
    }
    if (table.groups[group].empty())
        engine::Debug::LogWarning(fmt::format("{}: the group has no members; it plays nothing", where));
}

}  // namespace

SoundTable::SoundTable() {
    // The arrays start at zero, which would leave a sound not named in the file without pitch or
    // volume.
    minPitch.fill(1.0f);
    maxPitch.fill(1.0f);
    volume.fill(1.0f);
}

SoundTable SoundTable::Parse(const nlohmann::json& document, const std::string& origin) {
    SoundTable table;
    if (!document.is_object()) {
        engine::Debug::LogWarning(fmt::format("{}: not a JSON object; default sounds", origin));
        return table;
    }
    if (const auto pool = document.find("poolSize"); pool != document.end()) {
        // A non-integer such as 8.5 counts as 0 and so fails the check, as 33 does; 1 and 32 pass.
        const std::int64_t size = pool->is_number_integer() ? pool->get<std::int64_t>() : 0;
        if (size < 1 || size > MaxPoolSize) {
            engine::Debug::LogWarning(
                fmt::format("{}: poolSize must lie in 1 to {}; 16 is used", origin, MaxPoolSize));
        } else {
            table.poolSize = static_cast<std::int32_t>(size);
        }
    }
    if (const auto music = document.find("music"); music != document.end() && music->is_string())
        table.music = music->get<std::string>();
    if (const auto clips = document.find("clips"); clips != document.end() && clips->is_object()) {
        for (const auto& [name, entry] : clips->items()) {
            const std::optional<SoundKind> kind = ParseSoundKind(name);
            if (!kind || !IsPlayableKind(*kind)) {
                engine::Debug::LogWarning(fmt::format("{}: clips: {} is no sound; ignored", origin, name));
                continue;
            }
            ReadClip(table, static_cast<std::size_t>(*kind), entry,
                     fmt::format("{}: clips: {}", origin, name));
        }
    }
    if (const auto groups = document.find("groups"); groups != document.end() && groups->is_object()) {
        for (const auto& [name, members] : groups->items()) {
            const std::optional<SoundGroup> group = ParseSoundGroup(name);
            if (!group || *group == SoundGroup::None || *group == SoundGroup::Last) {
                engine::Debug::LogWarning(fmt::format("{}: groups: {} is no group; ignored", origin, name));
                continue;
            }
            ReadGroup(table, static_cast<std::size_t>(*group), members,
                      fmt::format("{}: groups: {}", origin, name));
        }
    }
    // A group that was given but ended up empty has already been logged by ReadGroup, so only
    // absent ones are logged here. The document is const, and [] on it needs an existing key, so
    // contains has to come first.
    for (std::size_t group = 1; group < GroupCount; ++group)
        if (table.groups[group].empty() &&
            !(document.contains("groups") && document["groups"].is_object() &&
              document["groups"].contains(SoundGroupName(static_cast<SoundGroup>(group)))))
            engine::Debug::LogWarning(fmt::format("{}: group {} is not given; it plays nothing", origin,
                                                  SoundGroupName(static_cast<SoundGroup>(group))));
    return table;
}

SoundTable SoundTable::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Debug::LogWarning(fmt::format("{} cannot be read; default sounds", path.string()));
        // Going through Parse with an empty object also logs each group as not given; the invalid
        // JSON case below returns the defaults without that.
        return SoundTable::Parse(nlohmann::json::object(), path.string());
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value instead.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        engine::Debug::LogWarning(fmt::format("{} is not valid JSON; default sounds", path.string()));
        return SoundTable();
    }
    return Parse(document, path.string());
}

std::filesystem::path SoundTable::DefaultPath() {
    return std::filesystem::path(KV_SOURCE_DIR) / "assets" / "sounds.json";
}

}  // namespace Kestrovan
