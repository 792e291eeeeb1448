#pragma once
// What a Chunk::SetBlock call asks beyond writing the block. Every field defaults to false, so a
// call names only what it wants: SetBlock(x, y, z, type, {.updateMesh = true, .overwrite = true}).

namespace Kestrovan {

struct SetBlockOptions {
    // Queue the chunk (and its neighbours at a border) for light and mesh.
    bool updateMesh = false;
    // Rebuild now through the player's dedicated job instead of queueing.
    bool instant = false;
    // Replace any block; otherwise only Uncalculated or Air is written, and Air clears only
    // decorations.
    bool overwrite = false;
    // The change comes from world generation: blocks at or above the ground stay, and the old
    // block's effects are not processed.
    bool generationPlacement = false;
    // Take the torches and decorations the block held with it.
    bool removeAttached = false;
    // Cancel updateMesh and instant for this call (the removals removeAttached triggers).
    bool suppressUpdate = false;
    // Drop what is removed.
    bool spawnDrops = false;
};

}  // namespace Kestrovan
