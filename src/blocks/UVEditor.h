#pragma once
// Marks an object whose mesh's texture coordinates are edited by hand; no run-time behaviour.
#include "engine/core/Component.h"
#include "engine/render/MeshFilter.h"

namespace Kestrovan {

class UVEditor : public engine::Cloneable<UVEditor> {
public:
    engine::MeshFilter* meshFilter = nullptr;

    void OnCloned(const engine::CloneMap& map) override { meshFilter = map.Map(meshFilter); }
};

}  // namespace Kestrovan
