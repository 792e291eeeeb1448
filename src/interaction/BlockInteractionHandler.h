#pragma once
// How one block behaviour kind reacts to the player. The base puts the selection box on the
// looked-at block, turns the pointer buttons into digging and placing with their repeat delays,
// plays a block's place and destroy sounds and starts swimming when the player enters deep water;
// the kinds override single operations. One object per kind lives in the camera sender's table;
// the timing state they share is static. Main thread only.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace Kestrovan {

class Block;
class BlockRef;

class BlockInteractionHandler {
public:
    // Uniform scale of the selection box around a full block; the camera sender takes it from
    // the selection box's own scale when it starts.
    static inline float selectionBoxScale = 1.02f;
    // Real times since start-up (not scaled game time), in seconds.
    static inline float lastPlaceAttemptTime = 0.0f;  // the latest refused place press
    static inline float lastClickTime = 0.0f;         // the latest press seen, and dig started by one
    static inline float lastPlaceTime = 0.0f;         // the latest place passed on
    static inline float lastDigTime = 0.0f;           // the latest dig
    // A screen is open: presses and holds neither dig nor place.
    static inline bool screenOpen = false;

    BlockInteractionHandler() = default;
    BlockInteractionHandler(const BlockInteractionHandler&) = delete;
    BlockInteractionHandler& operator=(const BlockInteractionHandler&) = delete;
    virtual ~BlockInteractionHandler() = default;

    // Buttons: 0 primary, 1 secondary, 2 middle.
    virtual void OnButtonReleased(std::int32_t button, const BlockRef& block);
    virtual void HighlightBlock(const BlockRef& block);
    // After a block of this kind was written through BlockOperations::ReplaceBlock.
    virtual void OnBlockSet(const BlockRef& block);
    // Before the removed block (definition) is replaced.
    virtual void OnBlockDestroyed(const BlockRef& block, const Block& definition);
    // The player's body (sender) stays in block, every frame after it entered.
    virtual void OnStayInBlock(engine::GameObject& sender, const BlockRef& block);
    virtual void OnButtonHeld(std::int32_t button, const BlockRef& block);
    // After definition's block was written at block; generated when world decoration placed it.
    virtual void OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated);
    // The player's body (sender) moved into block, or into another chunk.
    virtual void OnEnterBlock(engine::GameObject& sender, const BlockRef& block);
    virtual void OnButtonPressed(std::int32_t button, const BlockRef& block);
    // Every frame for the block under the crosshair: highlight, then the buttons.
    virtual void OnLookAt(const BlockRef& block);

    void ShowSelectionBox(const BlockRef& block);
    // Real time since lastClickTime is above the player's clickingDelay.
    static bool ClickDelayElapsed();
    // Real time since lastPlaceAttemptTime is above the player's holdingDelay.
    static bool HoldDelayElapsed();

protected:
    // One hit on the block passed to the player (and counted for the run report).
    static void Dig(const BlockRef& block);
};

}  // namespace Kestrovan
