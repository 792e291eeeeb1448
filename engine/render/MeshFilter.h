#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Cloneable<MeshFilter> {
public:
    std::shared_ptr<Mesh> sharedMesh;

    // The object's own mesh: the first call copies a shared mesh (or makes an empty one), so
    // edits through it change no other object. Clones share the mesh until they ask too.
    Mesh& mesh() {
        if (!sharedMesh || !ownsMesh) {
            sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
            ownsMesh = true;
        }
        return *sharedMesh;
    }
    // Replaces the mesh; the filter treats a mesh given here as its own.
    void SetMesh(std::shared_ptr<Mesh> m) {
        sharedMesh = std::move(m);
        ownsMesh = true;
    }

    MeshFilter() = default;
    MeshFilter(const MeshFilter& o) : Cloneable<MeshFilter>(o), sharedMesh(o.sharedMesh) {}

private:
    bool ownsMesh = false;
};

}  // namespace engine
