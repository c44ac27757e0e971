// Document snapshots: what a test compares before and after a run that must leave
// the document as it found it, with one readable line per difference.
#include <gtest/gtest.h>

#include <functional>

#include "host/FilletData.h"
#include "hostsim/HsDocSnapshot.h"
#include "support/FeaturePartTest.h"

namespace {

// Takes a snapshot of a simulated document, changes the document, and compares the snapshot with a
// fresh one, both by equality and by the text Diff returns. The fixture builds one part: a box
// with its corner edges filleted at radius 0.01 and a second configuration, Small. One test
// changes a value and puts it back, one runs a table of single changes, and the last changes a
// component inside an assembly. A snapshot must not follow later changes of its document, since
// each test reads the earlier one after the change.
class DocSnapshot : public FeaturePartTest {
protected:
    HsDocument* FilletedBox() {
        return MakePart([](HsPartBuilder& p) {
            p.Config(L"Small").Feature(L"Fillet1", L"Fillet",
                                       {{"Kind", 0}, {"Radius", 0.01}, {"Items", CornerEdges()}});
        });
    }
};

TEST_F(DocSnapshot, ChangedValueAndGeometryAreReportedAndUndoingItMakesTheSnapshotsEqual) {
    HsDocument* part = FilletedBox();
    const HsDocSnapshot before = HsDocSnapshot::Of(*part);
    EXPECT_GT(before.volume, 0.0);
    // Six faces of the box plus one for each of the four rounded edges.
    EXPECT_EQ(before.faceCount, 10) << "a box with four rounded corner edges";
    EXPECT_EQ(before, HsDocSnapshot::Of(*part));

    ASSERT_TRUE(Modify<IKvFilletData>(L"Fillet1", [](IKvFilletData* d) { d->PutRadius(0.02); }));
    const HsDocSnapshot changed = HsDocSnapshot::Of(*part);
    EXPECT_NE(before, changed);
    const std::string diff = before.Diff(changed);
    // Cut at the first geometry line, because only the feature line has exact text; the volume's
    // figures are left open. A larger radius reshapes the same ten faces, so no face count line
    // may appear.
    EXPECT_EQ(diff.substr(0, diff.find("volume")), "feature Fillet1 Radius: 0.01 -> 0.02\n");
    EXPECT_NE(diff.find("volume: "), std::string::npos);
    EXPECT_EQ(diff.find("face count"), std::string::npos);

    ASSERT_TRUE(Modify<IKvFilletData>(L"Fillet1", [](IKvFilletData* d) { d->PutRadius(0.01); }));
    // Putting the value back must restore the volume too, as a leftover geometry line would make
    // this text non-empty.
    EXPECT_EQ(before.Diff(HsDocSnapshot::Of(*part)), "");
}

TEST_F(DocSnapshot, EveryKindOfStateChangeGivesItsOwnLine) {
    struct Case {
        const char* what;
        std::function<void(HsDocument&)> change;
        std::string diff;
    };
    const std::vector<Case> cases{
        {"suppression",
         [](HsDocument& d) { d.FindFeatureByName(L"Fillet1")->SetSuppressedIn(L"Small", true); },
         "feature Fillet1 suppressed in: {} -> {Small}\n"},
        {"status", [](HsDocument& d) { d.FindFeatureByName(L"Fillet1")->SetStatus(22); },
         "feature Fillet1 status: 0 -> 22\n"},
        {"value added", [](HsDocument& d) { d.FindFeatureByName(L"Fillet1")->Values().Set("Param3", true); },
         "feature Fillet1 Param3: (none) -> true\n"},
        {"active configuration", [](HsDocument& d) { d.Activate(L"Small"); },
         "active configuration: \"Default\" -> \"Small\"\n"},
        {"configuration added", [](HsDocument& d) { d.AddConfig(L"Derived", L"Small"); },
         "configurations: {Default, Small} -> {Default, Small, Derived}\n"},
        {"tree position", [](HsDocument& d) { d.SetRollback(kvTreeBefore, L"Fillet1"); },
         "tree position: \"\" -> \"Fillet1\"\n"},
        {"selection",
         [](HsDocument& d) { d.Select(static_cast<IFeature*>(d.FindFeatureByName(L"Fillet1")), false, 2); },
         "selection: {} -> {feature Fillet1 mark 2}\n"},
        {"feature added", [](HsDocument& d) { d.AddFeature(L"Cut1", L"Cut"); }, "feature Cut1: new\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a newly built part, so a change such as the suppression does not show up
        // in the next case's diff.
        HsDocument* part = FilletedBox();
        const HsDocSnapshot before = HsDocSnapshot::Of(*part);
        c.change(*part);
        std::string diff = before.Diff(HsDocSnapshot::Of(*part));
        // Geometry follows some changes; its lines come last.
        const size_t geometry = std::min(diff.find("volume: "), diff.find("face count: "));
        // When neither geometry line is present both searches give npos, the largest size_t, and
        // substr then keeps the whole text. With one present, min picks its position.
        EXPECT_EQ(diff.substr(0, geometry), c.diff);
    }
}

TEST_F(DocSnapshot, ComponentsKeepTheirConfigurationAndSuppressionPerAssemblyConfiguration) {
    fx_->RegisterPart(L"C:\\m\\Block.krvprt", [](HsPartBuilder& p) { p.Config(L"Small"); });
    HsDocument* top = fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder& a) {
        a.Config(L"Light").Component(L"Block-1", L"C:\\m\\Block.krvprt");
    });
    const HsDocSnapshot before = HsDocSnapshot::Of(*top);
    ASSERT_EQ(before.components.size(), 1u);
    HsComponent* block = top->FindComponentByPath(L"Block-1");
    BSTR small = SysAllocString(L"Small");
    VARIANT_BOOL done = 0;
    block->SetReferencedConfiguration(small, &done);
    // Freed before the assertion, which leaves the test at once when it fails.
    SysFreeString(small);
    ASSERT_EQ(done, 1);
    block->SetSkippedIn(L"Light", true);
    // Each list has one entry per assembly configuration, in the order Default, Light. The new
    // reference changes only the first entry, and the suppression names only Light.
    EXPECT_EQ(before.Diff(HsDocSnapshot::Of(*top)),
              "component Block-1 configurations: {Default, Default} -> {Small, Default}\n"
              "component Block-1 suppressed in: {} -> {Light}\n");
}

} // namespace
