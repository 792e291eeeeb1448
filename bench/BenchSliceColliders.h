#pragma once
// Gives every chunk of a mesh world its meshes and each slice its full collider on the world
// layer, as the game builds them; the slice objects are listed when asked for.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "fixtures/MeshWorld.h"
#include "streaming/MeshManager.h"
#include "streaming/StreamedChunk.h"

inline void BuildSliceColliders(KestrovanTest::MeshWorld& world,
                                std::vector<engine::GameObject*>* sections = nullptr) {
    Kestrovan::MeshManager job;
    const int layer = engine::LayerMask::NameToLayer("World");
    for (Kestrovan::Chunk* chunk : world.All()) {
        job.AssignChunk(*chunk, false);
        job.CalculateMeshData();
        chunk->meshNeedsCalculated = false;
        Streamed(*chunk).CustomUpdate();
        for (std::size_t i = 0; i < Streamed(*chunk).meshColliders.size(); ++i) {
            engine::MeshCollider* collider = Streamed(*chunk).meshColliders[i];
            collider->SetSharedMesh(Streamed(*chunk).solidMeshData[i]);
            collider->gameObject().layer = layer;
            collider->SetEnabled(true);
            if (sections != nullptr) sections->push_back(&collider->gameObject());
        }
    }
}
