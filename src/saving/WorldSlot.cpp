/*
 * Decides which seed a slot is played with and brings the store and the world file into line with
 * it. SettleSeed first makes sure the world folder can be listed, then tries the store's seed,
 * then the world file's, and draws or takes a new one only if no trace of a world is found. When
 * it returns nothing, the store has been made unwritable. The store's loadState steers both the
 * wording of the log lines and how the old file is set aside.
 */
#include "saving/WorldSlot.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "saving/GameData.h"
#include "saving/SaveOutcome.h"
#include "saving/Saving.h"
#include "saving/SideCopy.h"
#include "saving/WorldFile.h"

namespace Kestrovan::WorldSlot {

namespace {

using engine::Debug;
namespace fs = std::filesystem;

constexpr std::string_view WorldSeedKey = GameData::WorldSeedKey;

// Region files (or copies kept of them) or a world file mean a world was played in this slot.
bool HoldsWorldFiles(const std::string& folder) {
    std::error_code error;
    // A folder that does not exist sets the error at once, the loop is not entered and the answer
    // is false. The prefix test also catches names with something added, such as "world.kvw.old".
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("region") || name.starts_with(WorldFile::FileName)) return true;
    }
    return false;
}

// Why an existing world folder cannot be listed, or empty when it can. Something else at its
// path is not a world folder at all: the saves into it fail and say so.
std::string FolderProblem(const std::string& folder) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) return {};
    const fs::file_status target = fs::status(folder, error);
    if (error) return error.message();
    if (!fs::is_directory(target)) return {};
    // Opening the listing is the real test: a folder can exist and still refuse to be read.
    fs::directory_iterator listing(folder, error);
    if (error) return error.message();
    return {};
}

// Gives the end of a sentence that starts with "The save file <path>". It is called only once the
// store is known to have no seed key, which is why even the Read state answers "holds no seed".
std::string StoreProblem(const Saving& store) {
    switch (store.loadState) {
        case Saving::LoadState::Missing:
            return "is missing";
        case Saving::LoadState::Unreadable:
            return "cannot be read (" + store.loadProblem + ")";
        case Saving::LoadState::Damaged:
            return "is damaged (" + store.loadProblem + ") and holds no seed";
        case Saving::LoadState::Read:
            return "holds no seed";
    }
    return {};
}

// The store is written again with the seed; what was at its path is kept beside it first.
bool SetStoreAside(Saving& store) {
    // Nothing lies at the path, so there is nothing to keep.
    if (store.loadState == Saving::LoadState::Missing) return true;
    const std::string path = store.StoreFilePath();
    // A file that cannot be read cannot be copied either, so it is moved away; one that was read
    // is copied and stays in place until the store is saved over it.
    const SideCopy::Kept kept = store.loadState == Saving::LoadState::Unreadable ? SideCopy::MoveAside(path)
                                                                                 : SideCopy::KeepCopy(path);
    if (!kept.ok()) {
        Debug::LogError(fmt::format("Failed to keep {} aside ({}): it is not written over in this run", path,
                                    kept.error));
        // Without a kept copy the next save would destroy the only one, so the store is closed for
        // writing.
        store.writable = false;
        return false;
    }
    // Moved away, the unreadable file is out of harm's way: its path may be written again.
    if (store.loadState == Saving::LoadState::Unreadable) SaveOutcome::Unprotect(path);
    Debug::LogWarning(fmt::format("Kept the damaged save file {} as {}", path, kept.path));
    return true;
}

// A failure is logged and recorded but not returned: the seed is settled all the same, and the
// world file is tried again by KeepWorldFile on a later start.
void WriteWorldFile(const std::string& folder, std::int32_t seed) {
    const std::string path = WorldFile::PathIn(folder);
    const std::string error = WorldFile::Write(folder, {.seed = seed});
    if (!error.empty()) Debug::LogError(fmt::format("Failed to save the world file {}: {}", path, error));
    SaveOutcome::Record(path, error.empty());
}

}  // namespace

std::string WorldFolderOf(Saving& store, std::int32_t slot) {
    // Has to come before savePath is read on the next line.
    store.Initialise();
    return store.savePath + "/world" + std::to_string(slot);
}

void KeepWorldFile(const std::string& worldFolder, std::int32_t seed) {
    const WorldFile::ReadResult file = WorldFile::Read(worldFolder);
    // The usual case on a later start: the file already agrees and is not touched.
    if (file.state == WorldFile::State::Read && file.contents.seed == seed) return;
    const std::string path = WorldFile::PathIn(worldFolder);
    // SettleSeed has already returned when a readable file disagrees with the store, so this
    // branch serves callers that come here directly; for them the given seed wins.
    if (file.state == WorldFile::State::Read) {
        Debug::LogWarning(fmt::format("The world file {} holds seed {}, the save file {}: keeping {}", path,
                                      file.contents.seed, seed, seed));
    } else if (file.state == WorldFile::State::Damaged) {
        Debug::LogWarning(
            fmt::format("The world file {} is damaged ({}): writing it again", path, file.error));
        std::error_code error;
        // A regular file is copied and then replaced by the write below. Anything else at the
        // path, such as a folder, has to be moved out of the way first, and if that fails nothing
        // is written.
        if (fs::is_regular_file(path, error)) {
            SideCopy::KeepCopy(path);
        } else if (const SideCopy::Kept kept = SideCopy::MoveAside(path); !kept.ok()) {
            Debug::LogError(fmt::format("Failed to keep {} aside: {}", path, kept.error));
            return;
        }
    }
    WriteWorldFile(worldFolder, seed);
}

std::optional<std::int32_t> SettleSeed(Saving& store, const Request& request) {
    const std::string folder = WorldFolderOf(store, request.slot);
    // Must come first: HoldsWorldFiles answers false for a folder it cannot list, and the slot
    // would then pass for an empty one and get a new world.
    if (const std::string problem = FolderProblem(folder); !problem.empty()) {
        Debug::LogError(fmt::format("Slot {} is not started: its world folder {} cannot be read ({})",
                                    request.slot, folder, problem));
        store.writable = false;
        return std::nullopt;
    }
    // Only the key counts here, not loadState, so a store marked Damaged is also taken at its word
    // if it has the seed. Example: with 7 in the store, a world file holding 9 stops the slot,
    // while a requested new seed of 9 only gives a warning and 7 is played.
    if (store.HasKey(WorldSeedKey)) {
        const std::int32_t seed = store.GetInt(WorldSeedKey);
        // Two copies that disagree: which one is the world's cannot be told, so neither wins.
        if (const WorldFile::ReadResult file = WorldFile::Read(folder);
            file.state == WorldFile::State::Read && file.contents.seed != seed) {
            Debug::LogError(fmt::format(
                "Slot {} is not started: the save file {} holds seed {} and the world file {} seed {}",
                request.slot, store.StoreFilePath(), seed, WorldFile::PathIn(folder), file.contents.seed));
            store.writable = false;
            return std::nullopt;
        }
        // A saved world keeps its seed: chunks made from another would not fit the stored ones.
        if (request.newWorldSeed && *request.newWorldSeed != seed)
            Debug::LogWarning(fmt::format("Slot {} already holds a world with seed {}: seed {} not used",
                                          request.slot, seed, *request.newWorldSeed));
        KeepWorldFile(folder, seed);
        return seed;
    }

    const std::string storePath = store.StoreFilePath();
    const WorldFile::ReadResult file = WorldFile::Read(folder);
    if (file.state == WorldFile::State::Read) {
        const std::int32_t seed = file.contents.seed;
        Debug::LogWarning(fmt::format("The save file {} {}: took the seed {} from {}", storePath,
                                      StoreProblem(store), seed, WorldFile::PathIn(folder)));
        // If the old store cannot be set aside, the seed is still returned and the world can be
        // played, but the store is left as it is.
        if (SetStoreAside(store)) {
            store.SetInt(WorldSeedKey, seed);
            store.Save();
        }
        return seed;
    }
    // Reached when neither copy gives a seed. Saved regions, or a world file that is there but
    // damaged, then forbid a new seed.
    if (HoldsWorldFiles(folder)) {
        const std::string fileProblem = file.state == WorldFile::State::Missing
                                            ? "has no world file"
                                            : fmt::format("has a damaged world file ({})", file.error);
        Debug::LogError(
            fmt::format("Slot {} is not started: its world folder {} {} and the save file {} {}, so the seed "
                        "of the world is "
                        "unknown and a new one would not fit the saved chunks",
                        request.slot, folder, fileProblem, storePath, StoreProblem(store)));
        store.writable = false;
        return std::nullopt;
    }

    // A new world: its store and world file are written now, not first at the quit.
    if (store.loadState != Saving::LoadState::Missing) {
        Debug::LogWarning(
            fmt::format("The save file {} {} and slot {} holds no world files: starting a new world",
                        storePath, StoreProblem(store), request.slot));
        // Unlike the recovery above, a new world is not started when the old store cannot be kept,
        // since its seed could not be saved.
        if (!SetStoreAside(store)) return std::nullopt;
    }
    // NextInt gives 0..2147483646.
    const std::int32_t seed =
        request.newWorldSeed ? *request.newWorldSeed : engine::Random::Global().NextInt();
    store.SetInt(WorldSeedKey, seed);
    store.Save();
    // Written after the store and recorded by itself, so a failure of this file does not undo the
    // store's save.
    WriteWorldFile(folder, seed);
    return seed;
}

}  // namespace Kestrovan::WorldSlot
