// The handler table: which block definitions have a handler, and that nothing outside the
// table is read.
#include <gtest/gtest.h>

#include <set>

#include "blocks/Block.h"
#include "interaction/CameraEventsSender.h"

namespace {

using Kestrovan::Block;
using Kestrovan::BlockBehaviourKind;
using Kestrovan::BlockType;
using Kestrovan::CameraEventsSender;

// Sets just the two fields that these tests vary; the rest keeps the defaults of Block.
Block Definition(BlockType type, BlockBehaviourKind kind) {
    Block block;
    block.type = type;
    block.eventType = kind;
    return block;
}

TEST(HandlerTable, EveryKindButNoneHasItsOwnHandler) {
    CameraEventsSender sender;
    std::set<const void*> seen;
    // Starts at 1 to leave out None, which is checked after the loop, and stops before Last, which
    // is a bound and not a kind.
    for (std::int32_t k = 1; k < static_cast<std::int32_t>(BlockBehaviourKind::Last); ++k) {
        const auto* handler =
            sender.GetEventsForBlock(Definition(BlockType::Stone, static_cast<BlockBehaviourKind>(k)));
        ASSERT_NE(handler, nullptr) << "kind " << k;
        // Handlers are told apart by address. All of them come from the one sender, which outlives
        // the set, so two equal addresses mean a shared handler.
        EXPECT_TRUE(seen.insert(handler).second) << "kind " << k << " shares a handler";
    }
    EXPECT_EQ(sender.GetEventsForBlock(Definition(BlockType::Stone, BlockBehaviourKind::None)), nullptr);
}

TEST(HandlerTable, DefinitionsOutsideTheTableHaveNoHandler) {
    CameraEventsSender sender;
    struct Case {
        const char* name;
        BlockType type;
        std::int32_t kind;
    };
    // Each case breaks one bound and keeps the other value valid, so a null result can be put down
    // to that bound. The negative kind covers the lower end, which a check against Last alone
    // would let through.
    const Case cases[] = {
        {"type Last", BlockType::Last, static_cast<std::int32_t>(BlockBehaviourKind::Default)},
        {"kind Last", BlockType::Stone, static_cast<std::int32_t>(BlockBehaviourKind::Last)},
        {"kind beyond Last", BlockType::Stone, 42},
        {"negative kind", BlockType::Stone, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sender.GetEventsForBlock(Definition(c.type, static_cast<BlockBehaviourKind>(c.kind))),
                  nullptr)
            << c.name;
    }
}

}  // namespace
