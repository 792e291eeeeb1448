// Facing matrices for custom block meshes and the texture layer of a block face.
#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

glm::mat4 TurnAboutY(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

std::string FacingText(std::int32_t code) {
    const std::string_view name = FaceDirectionName(static_cast<FaceDirection>(code));
    return name.empty() ? std::to_string(code) : std::string(name);
}

}  // namespace

void ChunkRegistry::InitialiseDirectionsData() {
    // A mesh is authored facing +z; each entry turns +z onto the facing about the up axis.
    directionMatrices[static_cast<std::size_t>(FaceDirection::Top)] = glm::mat4(1.0f);
    directionMatrices[static_cast<std::size_t>(FaceDirection::Bottom)] = glm::mat4(1.0f);
    directionMatrices[static_cast<std::size_t>(FaceDirection::Right)] = TurnAboutY(90.0f);
    directionMatrices[static_cast<std::size_t>(FaceDirection::Left)] = TurnAboutY(-90.0f);
    directionMatrices[static_cast<std::size_t>(FaceDirection::Front)] = glm::mat4(1.0f);
    directionMatrices[static_cast<std::size_t>(FaceDirection::Back)] = TurnAboutY(180.0f);
    upsideDownMatrix = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::mat4 ChunkRegistry::GetDirectionMatrix(std::int32_t code) const {
    // Facing codes come from chunk data, which may be from a damaged save: anything outside
    // -5..5 is reported and drawn unrotated rather than read past the table.
    if (code >= 0 && code < static_cast<std::int32_t>(directionMatrices.size())) {
        return directionMatrices[static_cast<std::size_t>(code)];
    }
    if (code < 0 && code >= -5) return directionMatrices[static_cast<std::size_t>(-code)] * upsideDownMatrix;
    engine::Debug::LogWarning("Wrong direction passed to chunk: " + FacingText(code));
    return directionMatrices[0];
}

std::int32_t ChunkRegistry::GetTextureIndex(const Block& block, FaceDirection face) {
    const auto& textures = block.texture;
    if (textures.empty()) {
        engine::Debug::LogWarning(
            fmt::format("Block {} has no defined textures! Using first texture.", BlockTypeName(block.type)));
        return 0;
    }
    if (!block.customSides) return textures[0];
    // A hanging torch faces -1: it uses the first layer rather than reading before the table.
    const auto last = static_cast<std::int32_t>(textures.size()) - 1;
    const std::int32_t slot = std::clamp(static_cast<std::int32_t>(face), 0, last);
    return textures[static_cast<std::size_t>(slot)];
}

}  // namespace Kestrovan
