// The records of a rounds' step that falls back from the shape near its edge: each shape
// refused and why, named by the step's own feature.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hostsim/regen/LocalEdgeFeatures.h"

namespace {

// A step that falls back from the shape near what it names tells each shape refused and
// why: again with the hole that cuts its edge made, or at once on the whole shape where
// its locator is ambiguous. A step the near shape serves tells none.
TEST_F(LocalEdgeFeatures, AStepThatFallsBackTellsTheShapesRefusedAndWhy) {
    struct Case {
        const char* what;
        std::vector<PartStep> steps;
        std::vector<std::pair<std::string, std::string>> refused;
    };
    const Case cases[] = {
        {"a long edge clear of the holes",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 1.0, {EdgeAt(20, 0, kBlockSide)})},
         {}},
        {"an edge a hole crosses further on",
         {BlockStep(), Holes(1, 3), HoleStep(L"Edge", 45.0, 0.0),
          FilletStep(L"Fillet1", 1.0, {EdgeAt(20, 0, kBlockSide)})},
         {{"local", "it reached near a carried tool"}}},
        {"a locator at a corner",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 1.0, {EdgeAt(0, 0, kBlockSide)})},
         {{"local", "what the step did rests on more than that shape tells"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HsDocument* part = Open(c.steps, true);
        const HsFeature* round = part->FindFeatureByName(L"Fillet1");
        ASSERT_NE(round, nullptr);
        std::vector<std::pair<std::string, std::string>> refused;
        for (const HsRefusedWay& r : Geometry(part).StepFallBacks(*round)) {
            refused.emplace_back(r.way, r.reason);
            EXPECT_EQ(r.feature, L"Fillet1"); // a step's records name its own feature
            EXPECT_EQ(r.tool, -1);
        }
        EXPECT_EQ(refused, c.refused);
    }
}

} // namespace
