#pragma once
// Counters and timings of mesh work and drawn frames for the run report: mesh calculation per
// chunk (mesh workers), mesh apply (main thread) and frame time with draw calls (main thread).
// Samples sit behind one lock, taken once per sample; each timing keeps a fixed number of them.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "base/TimingSamples.h"
#include "engine/core/Component.h"

namespace Kestrovan {

class MeshStatistics {
public:
    using Percentiles = TimingSummary;

    static void RecordCalculation(double milliseconds);
    // One apply of a job: the render vertices and triangles it put into meshes, and how many
    // sub-meshes it applied.
    static void RecordApply(double milliseconds, std::int64_t vertices, std::int64_t triangles,
                            std::int32_t subMeshes);
    static void RecordFrame(double milliseconds, std::int32_t drawCalls);
    // Mean draw calls of the frames in the first EarlySeconds (unscaled) of the run.
    static constexpr double EarlySeconds = 30.0;
    static double EarlyDrawCallsPerFrame();

    static Percentiles Calculation();
    static Percentiles Apply();
    static Percentiles Frame();

    // Fills report["mesh"] and report["frame"].
    static void WriteReport(nlohmann::json& report);
    static void Clear();
};

// Records each frame's unscaled time and the window's draw calls; add it once to the main scene.
class FrameStatisticsRecorder : public engine::Component {
public:
    void Update() override;

private:
    bool skippedFirst = false;
};

}  // namespace Kestrovan
