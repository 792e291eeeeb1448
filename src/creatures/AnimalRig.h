#pragma once
// Builds the creature templates from the authored table: one object per kind holding its
// Animal (the ExplodingEnemy for that kind) with the kind's settings, a body the physics moves
// (gravity off, rotation frozen), a box collider on the animal layer, an animator with the four
// states, and one textured box per rig part, skinned with the generated art. Main thread.
#include <filesystem>
#include <memory>

#include "creatures/AnimalTable.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace Kestrovan {

class Animal;
class HerdManager;

class AnimalRig {
public:
    // Folder of the generated skins (<name>.png each).
    static std::filesystem::path SkinFolder();
    // A box of the given size whose centre sits at offset from the object's origin; the front
    // (+z) face shows the right half of the skin, the others the left half.
    static std::shared_ptr<engine::Mesh> BoxMesh(const glm::vec3& size, const glm::vec3& offset);
    // The template of one kind (a template object: its components never run).
    // Without `drawn` its boxes are never drawn (the creature lives as ever).
    static Animal& BuildTemplate(const AnimalDefinition& definition, const AnimalTable& table,
                                 std::int32_t layer, bool drawn = true);
    // Templates for every kind of the table, the effect templates and the shared values, into
    // the manager.
    static void Install(const AnimalTable& table, HerdManager& manager, std::int32_t layer,
                        bool drawn = true);
};

}  // namespace Kestrovan
