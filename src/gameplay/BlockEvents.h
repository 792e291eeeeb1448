#pragma once
// What a gameplay block change tells the handler of the block's kind. The interaction layer above
// registers itself as Current; with none, block changes happen silently. Main thread only.
namespace Kestrovan {

class Block;
class BlockRef;

class BlockEvents {
public:
    static inline BlockEvents* Current = nullptr;

    // After definition's block was written at block; generated when world decoration put it there
    // (delivered on the main thread, in the order decoration placed them).
    virtual void BlockPlaced(const Block& definition, const BlockRef& block, bool generated) = 0;
    // Before the replacing type is written, while the removed block (definition) is still there.
    virtual void BlockDestroyed(const BlockRef& block, const Block& definition) = 0;
    // After a block was written through BlockOperations::ReplaceBlock.
    virtual void BlockSet(const BlockRef& block) = 0;

protected:
    ~BlockEvents() = default;
};

}  // namespace Kestrovan
