#include "interaction/DoorInteractionHandler.h"

#include "blocks/Block.h"
#include "player/InputController.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

BlockPosition Above(const BlockRef& block) {
    return BlockPosition::GetAdjacent(block.position, FaceDirection::Top);
}

}  // namespace

std::optional<glm::vec3> DoorInteractionHandler::PlacedOffset(FaceDirection direction) {
    switch (direction) {
        case FaceDirection::Right: return glm::vec3(PanelOffset, 0.0f, 0.0f);
        case FaceDirection::Left: return glm::vec3(-PanelOffset, 0.0f, 0.0f);
        case FaceDirection::Front: return glm::vec3(0.0f, 0.0f, PanelOffset);
        case FaceDirection::Back: return glm::vec3(0.0f, 0.0f, -PanelOffset);
        default: return std::nullopt;
    }
}

std::optional<DoorInteractionHandler::Swing> DoorInteractionHandler::Swung(FaceDirection direction, bool open) {
    // Opening turns the panel a quarter one way, closing turns it back, so a round trip returns
    // the door to its placed facing and offset.
    FaceDirection to = FaceDirection::Last;
    switch (direction) {
        case FaceDirection::Right: to = open ? FaceDirection::Back : FaceDirection::Front; break;
        case FaceDirection::Left: to = open ? FaceDirection::Front : FaceDirection::Back; break;
        case FaceDirection::Front: to = open ? FaceDirection::Right : FaceDirection::Left; break;
        case FaceDirection::Back: to = open ? FaceDirection::Left : FaceDirection::Right; break;
        default: return std::nullopt;
    }
    return Swing{to, *PlacedOffset(to)};
}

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
    chunk.SetBlock(above, BlockType::CheckNeighbour, true, false, upper.isDecoration);
    if (chunk.GetBlockType(above) == BlockType::CheckNeighbour) chunk.SetBlockDirection(above, FaceDirection::Bottom);
}

void DoorInteractionHandler::OnBlockDestroyed(const BlockRef& block, const Block& definition) {
    BlockInteractionHandler::OnBlockDestroyed(block, definition);
    if (block.chunk == nullptr) return;
    // Left alone, the upper half would stay behind as an invisible cell nobody can dig.
    Chunk& chunk = *block.chunk;
    const BlockPosition above = Above(block);
    if (chunk.GetBlockType(above) != BlockType::CheckNeighbour) return;
    chunk.SetBlock(above, BlockType::Air, true, false, true);
    chunk.SetBlockDirection(above, FaceDirection::Top);
}

void DoorInteractionHandler::OnButtonPressed(std::int32_t button, const BlockRef& block) {
    if (button != 1) {
        BlockInteractionHandler::OnButtonPressed(button, block);
        return;
    }
    // A click on an open screen is not meant for the door behind it.
    if (interfaceOpen || block.chunk == nullptr) return;
    Chunk& chunk = *block.chunk;
    const BlockPosition& p = block.position;
    const bool open = block.GetBlockState() != 0;
    if (const auto swing = Swung(block.GetBlockDirectionSimple(), open)) {
        block.SetBlockDirectionSimple(swing->direction);
        chunk.SetDecorationOffsetAndScale(p.x(), p.y(), p.z(), swing->offset, 1.0f);
    }
    block.SetBlockState(open ? 0 : 1);
    chunk.RebuildMeshInstantly(p.y(), false);
    // The look-at's second press path would otherwise swing it back in the same frame.
    if (InputController::Instance != nullptr) InputController::Instance->rightMouseButton = false;
}

}  // namespace Kestrovan
