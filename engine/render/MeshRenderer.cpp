/*
 * Tracks enabled renderers in one static list and gives each renderer shared or own materials. The
 * first call to material() or materials() swaps the shared pointers for copies, and ownsMaterials
 * stops later calls from copying again. The mesh is looked up through the MeshFilter on each call,
 * so nothing here has to follow a mesh change.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

// ownsMaterials and registryIndex keep their defaults: the clone shares these materials until it
// asks for its own, and is not listed until enabled.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Cloneable<MeshRenderer>(o), sharedMaterials(o.sharedMaterials), propertyBlock(o.propertyBlock) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    // The new first material is shared again, so the next material() call must copy before handing
    // it out.
    ownsMaterials = false;
}

void MeshRenderer::MakeOwnCopies() {
    if (ownsMaterials) return;
    for (auto& m : sharedMaterials)
        if (m) m = std::make_shared<Material>(*m);
    ownsMaterials = true;
}

Material& MeshRenderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        // Nothing to copy: an own material on the fallback shader, so callers always get one.
        if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
        sharedMaterials.front() = std::make_shared<Material>(Shader::Find("standard"));
    }
    MakeOwnCopies();
    return *sharedMaterials.front();
}

std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    MakeOwnCopies();
    return sharedMaterials;
}

Mesh* MeshRenderer::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    // Without a mesh the box has no size and sits at the object's position.
    if (!m) return Bounds(transform().position(), Vector3(0.0f));
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

// Chunks switch thousands of renderers on and off, so removal swaps with the last entry.
void MeshRenderer::OnEnable() {
    registryIndex = static_cast<std::ptrdiff_t>(Registry().size());
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& r = Registry();
    if (registryIndex >= 0 && static_cast<size_t>(registryIndex) < r.size() &&
        r[static_cast<size_t>(registryIndex)] == this) {
        r[static_cast<size_t>(registryIndex)] = r.back();
        // Disabling B in [A, B, C] gives [A, C] and C takes index 1, so the order of All() is not
        // stable. For the last entry both assignments hit the renderer itself, which is why its
        // index is reset only afterwards.
        r[static_cast<size_t>(registryIndex)]->registryIndex = registryIndex;
        r.pop_back();
    }
    registryIndex = -1;
    isVisible = false;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}

}  // namespace engine
