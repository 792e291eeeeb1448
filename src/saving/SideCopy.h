#pragma once
// Keeps a damaged save file beside itself as "<file>.corrupt" before anything replaces it. A
// copy never replaces an earlier one of other content ("<file>.corrupt.1", ".2", ... follow),
// and the same content is kept only once, so a file found damaged on every start does not pile
// up copies. Any thread.
#include <string>

namespace Kestrovan::SideCopy {

struct Kept {
    std::string path;   // where the content now lies; empty on failure
    std::string error;  // why nothing could be kept
    bool ok() const { return error.empty(); }
};

// Copies the file; the original stays in place.
Kept KeepCopy(const std::string& path);
// Renames the file (or folder) aside, for one that cannot be read and so cannot be copied.
Kept MoveAside(const std::string& path);

}  // namespace Kestrovan::SideCopy
