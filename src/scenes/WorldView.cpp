/*
 * Creates the chunk materials in Awake, lends pointers to them to the chunk manager and withdraws
 * them on destruction. Materials() dereferences the optional, so it is valid only once Awake has
 * run.
 */
#include "scenes/WorldView.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "meshing/MeshStatistics.h"
#include "scenes/RunReport.h"
#include "streaming/ChunkManager.h"

namespace Kestrovan {

void WorldView::Awake() {
    manager = GetComponent<ChunkManager>();
    if (manager == nullptr) manager = ChunkManager::Instance();
    materials = WorldMaterials::Create();
    if (manager != nullptr) {
        // Before the manager's Start: it sizes the builders' material slots from this list.
        manager->chunkMaterials = materials->Pointers();
        if (manager->chunkParent == nullptr) {
            manager->chunkParent = &engine::GameObject::Create("Chunks").transform();
        }
    }
    if (gameObject().GetComponent<FrameStatisticsRecorder>() == nullptr) {
        gameObject().AddComponent<FrameStatisticsRecorder>();
    }
    // Both providers build the full statistics report and keep just their own field.
    RunReport::SetProvider("mesh", [] {
        nlohmann::json report;
        MeshStatistics::WriteReport(report);
        return report["mesh"];
    });
    RunReport::SetProvider("frame", [] {
        nlohmann::json report;
        MeshStatistics::WriteReport(report);
        return report["frame"];
    });
}

// The comparison with the current instance comes before the list is touched, so a manager that has
// been replaced is left alone.
void WorldView::OnDestroy() {
    // The chunk renderers share these materials without owning them.
    if (manager != nullptr && ChunkManager::Instance() == manager) manager->chunkMaterials.clear();
}

}  // namespace Kestrovan
