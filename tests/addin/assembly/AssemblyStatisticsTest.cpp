// The assembly statistics on a simulated assembly with a part used several times, a
// part in two configurations, a repeated sub-assembly and a component whose model
// cannot be had: counts by kind and state, distinct components, enumerated bodies,
// depth, the top level, mates and tree features, part features; failed host calls
// leave counts out and nothing behind.
#include "AssemblyTestFixture.h"

namespace {

class AssemblyStatistics : public AssemblyHandler {
protected:
    // Top: Block-1 (state 0), Block-2 (1), Alt-1 (Block in Alt, 4), Sub-1 (0) and Sub-2
    // (2), each with P-1 (P.krvprt: Boss1, Fillet1 flagged; state 3 in Sub-1), and
    // Gone-1, whose model cannot be had. The assembly's own tree: the origin, three
    // planes, a reference, a folder, a cut, then the mates.
    void OpenStatisticsAssembly() {
        OpenBlock();
        block_->FindFeatureByName(L"Block")->SetFlag(true);
        fx_->RegisterPart(L"C:\\a\\P.krvprt", [](HsPartBuilder& p) {
            p.Feature(L"Boss1", L"Boss").Feature(L"Fillet1", L"Fillet");
        });
        fx_->RegisterAssembly(L"C:\\a\\Sub.krvasm", [](HsAssemblyBuilder& a) {
            a.Component(L"P-1", L"C:\\a\\P.krvprt");
        });
        OpenTop([](HsAssemblyBuilder& a) {
            HsDocument& top = a.Doc();
            for (const auto& [name, type] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
                     {L"Origin", L"OriginProfileFeature"},
                     {L"Front", L"RefPlane"},
                     {L"Top", L"refplane"},
                     {L"Right", L"RefPlane"}, // a fourth plane is the user's
                     {L"Ref1", L"REFERENCE"},
                     {L"Folder1", L"FtrFolder"},
                     {L"Cut1", L"Cut"}})
                top.AddFeature(name, type);
            a.Component(L"Block-1", L"C:\\a\\Block.krvprt")
                .Component(L"Block-2", L"C:\\a\\Block.krvprt")
                .Component(L"Alt-1", L"C:\\a\\Block.krvprt", L"Alt")
                .Component(L"Sub-1", L"C:\\a\\Sub.krvasm")
                .Component(L"Sub-2", L"C:\\a\\Sub.krvasm")
                .Component(L"Gone-1", L"C:\\a\\Missing.krvprt")
                .Mate(L"Coincident1", L"MateCoincident", {{L"Block-1", 2}, {L"Block-2", 2}})
                .Mate(L"InPlace1", L"MateInPlace", {{L"Sub-1", 2}})
                .Mate(L"Gear1", L"MateGear", {{L"Block-2", 2}});
        });
        for (const auto& [path, state] : std::vector<std::pair<const wchar_t*, LONG>>{
                 {L"Block-2", 1}, {L"Alt-1", 4}, {L"Sub-2", 2}, {L"Sub-1/P-1", 3}})
            top_->FindComponentByPath(path)->SetState(state);
        P_ = top_->FindComponentByPath(L"Sub-1/P-1")->Model();
        P_->FindFeatureByName(L"Boss1")->SetFlag(false);
    }
    int BlockBodies() const { return int(block_->Geometry()->BodyCount(0) + block_->Geometry()->BodyCount(1)); }

    HsDocument* P_ = nullptr;
};

TEST_F(AssemblyStatistics, TheWalkCountsEveryInstanceByKindAndStateAndEachPathAndConfigurationOnce) {
    OpenStatisticsAssembly();
    ASSERT_EQ(BlockBodies(), 1);
    handler_->ComputeStatistics();
    EXPECT_EQ(handler_->GetPartCount(), 5); // Gone-1 is neither kind
    EXPECT_EQ(handler_->GetSubAssemblyCount(), 2);
    EXPECT_EQ(handler_->GetComponentCount(), 7);
    EXPECT_EQ(handler_->GetState0Count(), 3); // Block-1, Sub-1, Sub-2/P-1
    EXPECT_EQ(handler_->GetState1Count(), 1);
    EXPECT_EQ(handler_->GetState2Count(), 1);
    EXPECT_EQ(handler_->GetState3Count(), 1);
    EXPECT_EQ(handler_->GetState4Count(), 1);
    EXPECT_EQ(handler_->GetDistinctPartCount(), 3); // Block in Default and Alt, P
    EXPECT_EQ(handler_->GetDistinctSubAssemblyCount(), 1);
    EXPECT_EQ(handler_->GetKnownComponents().GetCount(), 4);
    EXPECT_EQ(handler_->GetEnumeratedObjectCount(), 3); // Block's one body, three times
    EXPECT_EQ(handler_->GetDepth(), 2);

    // A second walk starts from zero.
    handler_->ComputeStatistics();
    EXPECT_EQ(handler_->GetComponentCount(), 7);
    EXPECT_EQ(handler_->GetKnownComponents().GetCount(), 4);
}

TEST_F(AssemblyStatistics, TopLevelMatesTreeAndPartFeaturesAreCountedOnRequest) {
    OpenStatisticsAssembly();
    EXPECT_EQ(handler_->GetTopLevelComponentCount(), 5);
    EXPECT_EQ(handler_->GetTopLevelState0Count(), 2); // Block-1, Sub-1
    EXPECT_EQ(handler_->GetTopLevelState1Count(), 1);
    // Coincident and in-place count as mates; the gear mate does not.
    EXPECT_EQ(handler_->GetMateCount(), 2);
    // The fourth plane and the cut.
    EXPECT_EQ(handler_->GetTreeFeatureCount(), 2);
    // Block's features three times, P's twice; flagged: Block's block and P's fillet.
    const int blockFeatures = int(block_->Features().size());
    EXPECT_EQ(handler_->CountPartFeatures(), 3 + 2);
    EXPECT_EQ(handler_->GetPartFeatureCount(), 3 * blockFeatures + 2 * 2);
}

TEST_F(AssemblyStatistics, AnEmptyAssemblyHasDepthOneAndNothingElse) {
    OpenTop([](HsAssemblyBuilder&) {});
    handler_->ComputeStatistics();
    EXPECT_EQ(handler_->GetComponentCount(), 0);
    EXPECT_EQ(handler_->GetDepth(), 1);
    EXPECT_EQ(handler_->GetMateCount(), 0);
    EXPECT_EQ(handler_->GetTreeFeatureCount(), 0);
    EXPECT_EQ(handler_->GetTopLevelComponentCount(), 0);
    // The root itself, without children, is counted as a part would be: it has no features.
    EXPECT_EQ(handler_->CountPartFeatures(), 0);
    EXPECT_EQ(handler_->GetPartFeatureCount(), 0);
}

TEST_F(AssemblyStatistics, EveryHostCallMayFailOrHandOutNothing) {
    OpenStatisticsAssembly();
    auto all = [&] {
        handler_->ComputeStatistics();
        handler_->GetTopLevelComponentCount();
        handler_->GetMateCount();
        handler_->CountPartFeatures();
    };
    HsFaults::Instance().Clear();
    all();
    const std::map<std::string, int> calls = HsFaults::Instance().CallCounts();
    const int components = handler_->GetComponentCount();
    ASSERT_GT(calls.size(), 10u);
    for (const auto& [op, count] : calls) {
        for (int n : {1, count}) {
            for (HsFault kind : {HsFault::Fail, HsFault::NullObject}) {
                SCOPED_TRACE(op + " call " + std::to_string(n));
                HsFaults::Instance().Clear();
                HsFaults::Instance().Arm(op, n, kind);
                all();
                EXPECT_LE(handler_->GetComponentCount(), components);
                EXPECT_GE(handler_->GetDepth(), 1);
            }
        }
    }
    HsFaults::Instance().Clear();
    all();
    EXPECT_EQ(handler_->GetComponentCount(), components);
}

} // namespace
