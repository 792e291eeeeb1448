// The mesh and frame report counts every sample, also those past the kept ones.
#include "meshing/MeshStatistics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Kestrovan::MeshStatistics;

// The counters are static and shared by the whole process, so the test clears them before
// recording.
TEST(MeshStatistics, ReportCountsEveryFrameAndApplyPastTheKeptSamples) {
    MeshStatistics::Clear();
    constexpr int frames = 5000;  // more than are kept
    for (int i = 0; i < frames; ++i) {
        // Every sample has the same value, so the median and the draw calls per frame (15000 /
        // 5000 = 3) come out exact whichever samples are kept.
        MeshStatistics::RecordFrame(16.0, 3);
        MeshStatistics::RecordApply(0.25, 10, 5, 1);
    }
    MeshStatistics::RecordCalculation(2.0);

    nlohmann::json report;
    MeshStatistics::WriteReport(report);
    EXPECT_EQ(report["frame"]["samples"], frames);
    EXPECT_EQ(report["frame"]["medianMs"], 16.0);
    EXPECT_EQ(report["frame"]["drawCallsPerFrame"], 3.0);
    EXPECT_EQ(report["mesh"]["apply"]["samples"], frames);
    EXPECT_EQ(report["mesh"]["vertices"], 10 * frames);
    EXPECT_EQ(report["mesh"]["calculation"]["samples"], 1);
    EXPECT_EQ(report["mesh"]["calculation"]["p99Ms"], 2.0);

    MeshStatistics::Clear();
    // Writes into the same json object, so the zeros must replace the earlier figures; with no
    // frames the average is reported as 0.0.
    MeshStatistics::WriteReport(report);
    EXPECT_EQ(report["frame"]["samples"], 0);
    EXPECT_EQ(report["frame"]["drawCallsPerFrame"], 0.0);
}

}  // namespace
