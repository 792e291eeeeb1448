#pragma once
// Removes what interrupted writes of our own left behind: the temporary files the atomic write
// makes beside its target ("<name>.tmp<pid>.<n>"), whose writer is no longer running. Nothing
// else is touched. Main thread, at start-up, before anything writes.
#include <cstddef>
#include <string>

namespace Kestrovan::LeftoverFiles {

// Walks the data folder (its stores, world folders and preferences); returns the files removed.
std::size_t RemoveTemporaries(const std::string& dataFolder);

}  // namespace Kestrovan::LeftoverFiles
