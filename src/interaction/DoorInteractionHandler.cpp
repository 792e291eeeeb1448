#include "interaction/DoorInteractionHandler.h"

#include <optional>

#include <glm/vec3.hpp>

#include "blocks/Block.h"
#include "player/InputController.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

constexpr float D = DoorInteractionHandler::PanelOffset;

BlockPosition Above(const BlockRef& block) {
    return BlockPosition::GetAdjacent(block.position, FaceDirection::Top);
}

// The panel offset of a door standing with that facing; none for Top, Bottom and Last, which
// have no side to stand on.
std::optional<glm::vec3> PlacedOffset(FaceDirection direction) {
    switch (direction) {
        case FaceDirection::Right:
            return glm::vec3(D, 0.0f, 0.0f);
        case FaceDirection::Left:
            return glm::vec3(-D, 0.0f, 0.0f);
        case FaceDirection::Front:
            return glm::vec3(0.0f, 0.0f, D);
        case FaceDirection::Back:
            return glm::vec3(0.0f, 0.0f, -D);
        default:
            return std::nullopt;
    }
}

// The facing a door takes when swung from the open flag; none for a door without a side.
// Opening and closing again brings it back to its placed facing.
std::optional<FaceDirection> Swung(FaceDirection direction, bool open) {
    FaceDirection to = FaceDirection::Last;
    switch (direction) {
        case FaceDirection::Right:
            to = open ? FaceDirection::Back : FaceDirection::Front;
            break;
        case FaceDirection::Left:
            to = open ? FaceDirection::Front : FaceDirection::Back;
            break;
        case FaceDirection::Front:
            to = open ? FaceDirection::Right : FaceDirection::Left;
            break;
        case FaceDirection::Back:
            to = open ? FaceDirection::Left : FaceDirection::Right;
            break;
        default:
            return std::nullopt;
    }
    return to;
}

}  // namespace

void DoorInteractionHandler::OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) {
    BlockInteractionHandler::OnBlockPlaced(definition, block, generated);
    if (block.chunk == nullptr) return;
    Chunk& chunk = *block.chunk;
    const BlockPosition& p = block.position;
    if (const auto offset = PlacedOffset(block.GetBlockDirectionSimple()))
        chunk.SetDecorationOffsetAndScale(p.x(), p.y(), p.z(), *offset, 1.0f);
    // The upper half only takes a free cell (a plant there gives way); the full forms reach the
    // chunk above when the door stands on its chunk's top layer.
    const BlockPosition above = Above(block);
    const Block& upper = chunk.GetBlock(above);
    chunk.SetBlock(above, BlockType::CheckNeighbour, {.updateMesh = true, .overwrite = upper.isDecoration});
    if (chunk.GetBlockType(above) == BlockType::CheckNeighbour)
        chunk.SetBlockDirection(above, FaceDirection::Bottom);
}

void DoorInteractionHandler::OnBlockDestroyed(const BlockRef& block, const Block& definition) {
    BlockInteractionHandler::OnBlockDestroyed(block, definition);
    if (block.chunk == nullptr) return;
    // Left alone, the upper half would stay behind as an invisible cell nobody can dig.
    Chunk& chunk = *block.chunk;
    const BlockPosition above = Above(block);
    if (chunk.GetBlockType(above) != BlockType::CheckNeighbour) return;
    chunk.SetBlock(above, BlockType::Air, {.updateMesh = true, .overwrite = true});
    chunk.SetBlockDirection(above, FaceDirection::Top);
}

void DoorInteractionHandler::OnButtonPressed(std::int32_t button, const BlockRef& block) {
    if (button != 1) {
        BlockInteractionHandler::OnButtonPressed(button, block);
        return;
    }
    // A click on an open screen is not meant for the door behind it.
    if (screenOpen || block.chunk == nullptr) return;
    Chunk& chunk = *block.chunk;
    const BlockPosition& p = block.position;
    const bool open = block.GetBlockState() != 0;
    if (const auto to = Swung(block.GetBlockDirectionSimple(), open)) {
        block.SetBlockDirectionSimple(*to);
        chunk.SetDecorationOffsetAndScale(p.x(), p.y(), p.z(), *PlacedOffset(*to), 1.0f);
    }
    block.SetBlockState(open ? 0 : 1);
    Streamed(chunk).RebuildMeshInstantly(p.y(), false);
    // The look-at's second press path would otherwise swing it back in the same frame.
    if (InputController::Instance != nullptr) InputController::Instance->rightMouseButton = false;
}

}  // namespace Kestrovan
