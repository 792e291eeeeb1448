/*
 * Checks that a list of named steps runs in order, that a step which cannot run is logged and
 * skipped, and that the number of steps that did run is returned. Some steps act on a shared
 * instance and others are plain functions. Each step receives the flag given to the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "saving/WorldSteps.h"

namespace Kestrovan {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Stands in for a subsystem reached through a shared pointer. It notes its calls in a list owned
// by the test, which must outlive it.
struct Service {
    inline static Service* Instance = nullptr;
    std::vector<std::string>* calls = nullptr;
};

TEST(WorldSteps, RunInOrderAndReportEveryStepThatCannotRun) {
    std::vector<std::string> calls;
    Service service{&calls};
    // The list is built while Instance is still null. The steps must therefore look the instance
    // up when they run, not when they are created.
    const WorldSteps steps = {
        StepOnInstance<Service>(
            "Service.First", [](Service& s, bool final) { s.calls->push_back(final ? "first!" : "first"); }),
        {"Free.Step",
         [&](bool) {
             calls.push_back("free");
             return true;
         }},
        {"Unset.Step", {}},
        StepOnInstance<Service>("Service.Last", [](Service& s, bool) { s.calls->push_back("last"); }),
    };

    Service::Instance = &service;
    LogCapture capture;
    // Three of the four steps run, since "Unset.Step" has no function. The flag is true here, so
    // the first step records "first!".
    EXPECT_EQ(RunWorldSteps(steps, "Save", true), 3u);
    EXPECT_EQ(calls, (std::vector<std::string>{"first!", "free", "last"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Save step Unset.Step did not run: no instance"));

    // A listed subsystem that has gone is an error each time, and the rest still runs.
    Service::Instance = nullptr;
    calls.clear();
    // The same list now runs without an instance: both service steps are skipped and only the free
    // one counts. The log names the run by the label passed in, "Reseed".
    EXPECT_EQ(RunWorldSteps(steps, "Reseed", false), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Reseed step Service.First did not run: no instance"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Reseed step Service.Last did not run: no instance"));
}

}  // namespace
}  // namespace Kestrovan
