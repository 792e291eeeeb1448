#pragma once
// Settles a slot's world seed at start, so that a lost or damaged store never turns an existing
// world into another one: the store's seed, else the world file's (the store is then kept aside
// and written again), else, only when the slot holds no world files, a new world whose store and
// world file are written at once. Main thread, before any worker starts.
#include <cstdint>
#include <optional>
#include <string>

namespace Kestrovan {

class Saving;

namespace WorldSlot {

struct Request {
    std::int32_t slot = 0;
    // The command line's seed for a new world; otherwise one is drawn.
    std::optional<std::int32_t> newWorldSeed;
};

// The seed to play, or nullopt when the slot's world has files but no seed can be found: the
// error is logged, the store is made read-only and the slot must not be started.
std::optional<std::int32_t> SettleSeed(Saving& store, const Request& request);

// "<store folder>/world<slot>", the folder of the slot's region files.
std::string WorldFolderOf(Saving& store, std::int32_t slot);

// Writes the world file when it is missing or holds another seed (worlds saved before it
// existed get one on their next start).
void KeepWorldFile(const std::string& worldFolder, std::int32_t seed);

}  // namespace WorldSlot
}  // namespace Kestrovan
