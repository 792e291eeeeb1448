/*
 * Gathers mesh and frame measurements in one process-wide store and turns them into summaries and
 * a JSON report. The Record calls add a timing sample and raise running totals under the store's
 * mutex, and the readers take the same mutex for each summary. FrameStatisticsRecorder supplies
 * the frame samples from its Update. The mutex is not recursive, so code holding it must not call
 * another public method of MeshStatistics.
 */
#include "meshing/MeshStatistics.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderBackend.h"

namespace Kestrovan {
namespace {

struct Samples {
    std::mutex lock;
    TimingSamples calculation;          // guarded by lock
    TimingSamples apply;                // guarded by lock
    TimingSamples frame;                // guarded by lock
    std::int64_t vertices = 0;          // guarded by lock
    std::int64_t triangles = 0;         // guarded by lock
    std::int64_t subMeshesApplied = 0;  // guarded by lock
    std::int64_t drawCalls = 0;         // guarded by lock
    // The frames of the first EarlySeconds of the run, when the world streams in around the start.
    std::int64_t earlyDrawCalls = 0;  // guarded by lock
    std::int64_t earlyFrames = 0;     // guarded by lock
};

// The static is built on first use, and the language makes that safe when several threads arrive
// at once.
Samples& Store() {
    static Samples samples;
    return samples;
}

// The nested braces become a JSON object, not an array, because each inner pair starts with a
// string.
nlohmann::json ToJson(const MeshStatistics::Percentiles& p) {
    return {{"medianMs", p.medianMs}, {"p99Ms", p.p99Ms}, {"samples", p.samples}};
}

}  // namespace

void MeshStatistics::RecordCalculation(double milliseconds) {
    Samples& s = Store();
    std::lock_guard guard(s.lock);
    s.calculation.Add(milliseconds);
}

void MeshStatistics::RecordApply(double milliseconds, std::int64_t vertices, std::int64_t triangles,
                                 std::int32_t subMeshes) {
    Samples& s = Store();
    std::lock_guard guard(s.lock);
    s.apply.Add(milliseconds);
    s.vertices += vertices;
    s.triangles += triangles;
    s.subMeshesApplied += subMeshes;
}

void MeshStatistics::RecordFrame(double milliseconds, std::int32_t drawCalls) {
    Samples& s = Store();
    std::lock_guard guard(s.lock);
    s.frame.Add(milliseconds);
    s.drawCalls += drawCalls;
    // The bound is inclusive and compares against the engine's clock, which Clear does not reset.
    // After a Clear later in the run the early counters therefore stay at 0.
    if (engine::Time::unscaledTime <= EarlySeconds) {
        s.earlyDrawCalls += drawCalls;
        ++s.earlyFrames;
    }
}

// Returns 0 when no early frame was recorded, which avoids a division by zero; 300 draw calls over
// 3 frames give 100.
double MeshStatistics::EarlyDrawCallsPerFrame() {
    Samples& s = Store();
    std::lock_guard guard(s.lock);
    return s.earlyFrames == 0 ? 0.0
                              : static_cast<double>(s.earlyDrawCalls) / static_cast<double>(s.earlyFrames);
}

MeshStatistics::Percentiles MeshStatistics::Calculation() {
    Samples& s = Store();
    std::lock_guard guard(s.lock);
    return s.calculation.Summary();
}

MeshStatistics::Percentiles MeshStatistics::Apply() {
    Samples& s = Store();
    std::lock_guard guard(s.lock);
    return s.apply.Summary();
}

MeshStatistics::Percentiles MeshStatistics::Frame() {
    Samples& s = Store();
    std::lock_guard guard(s.lock);
    return s.frame.Summary();
}

// Replaces whatever the report held under its two keys. Totals and summaries are read under
// separate locks, so a sample recorded in between can show in a percentile but not in the totals.
void MeshStatistics::WriteReport(nlohmann::json& report) {
    std::int64_t vertices = 0;
    std::int64_t triangles = 0;
    std::int64_t subMeshes = 0;
    std::int64_t drawCalls = 0;
    std::size_t frames = 0;
    {
        // The inner block releases the lock before Calculation, Apply and Frame take it again;
        // holding it across those calls would deadlock. Draw calls and the frame count are copied
        // together so that their mean fits one moment.
        Samples& s = Store();
        std::lock_guard guard(s.lock);
        vertices = s.vertices;
        triangles = s.triangles;
        subMeshes = s.subMeshesApplied;
        drawCalls = s.drawCalls;
        frames = s.frame.Count();
    }
    report["mesh"] = {{"vertices", vertices},
                      {"triangles", triangles},
                      {"subMeshesApplied", subMeshes},
                      {"calculation", ToJson(Calculation())},
                      {"apply", ToJson(Apply())}};
    const Percentiles frame = Frame();
    report["frame"] = {{"medianMs", frame.medianMs},
                       {"p99Ms", frame.p99Ms},
                       {"samples", frame.samples},
                       {"drawCallsPerFrame",
                        frames == 0 ? 0.0 : static_cast<double>(drawCalls) / static_cast<double>(frames)}};
}

// Empties the store only; a recorder that has already skipped its first frame does not skip
// another.
void MeshStatistics::Clear() {
    Samples& s = Store();
    std::lock_guard guard(s.lock);
    s.calculation.Clear();
    s.apply.Clear();
    s.frame.Clear();
    s.vertices = s.triangles = s.subMeshesApplied = s.drawCalls = s.earlyDrawCalls = s.earlyFrames = 0;
}

void FrameStatisticsRecorder::Update() {
    // The first frame carries the scene's start-up, not a frame of play.
    if (!skippedFirst) {
        skippedFirst = true;
        return;
    }
    std::int32_t drawCalls = 0;
    // With no backend, or one of another type, the cast gives null: the frame time is still
    // recorded, with 0 draw calls, which lowers the reported mean.
    if (auto* window = dynamic_cast<engine::GlBackend*>(engine::RenderBackend::Current())) {
        drawCalls = window->drawCalls();
    }
    // Seconds become milliseconds, so 0.016 is stored as 16.
    MeshStatistics::RecordFrame(static_cast<double>(engine::Time::unscaledDeltaTime) * 1000.0, drawCalls);
}

}  // namespace Kestrovan
