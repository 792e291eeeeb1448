#pragma once
// Draws the MeshFilter's mesh of its object: sub-mesh i with material i (the last material
// repeats for extra sub-meshes; a null material skips its sub-mesh).
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o);

    // Shared with every renderer that was given the same materials.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of the first material, made on first use; changes reach no
    // other renderer.
    Material& material();
    // Own copies of all materials.
    std::vector<std::shared_ptr<Material>>& materials();

    // Values that override the materials' for this renderer only.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock; }
    const MaterialPropertyBlock& propertyBlockRef() const { return propertyBlock; }

    // The mesh of the object's MeshFilter, or null.
    Mesh* mesh() const;
    // World-space box of the mesh.
    Bounds bounds() const;
    // Set by the renderer each frame: drawn by some camera in the last frame.
    bool isVisible = false;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers of active objects.
    static const std::vector<MeshRenderer*>& All();

private:
    void MakeOwnCopies();
    MaterialPropertyBlock propertyBlock;
    bool ownsMaterials = false;
    std::ptrdiff_t registryIndex = -1;
};

}  // namespace engine
