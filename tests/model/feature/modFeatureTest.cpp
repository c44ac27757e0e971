// The feature model: identity of a model with and without host feature, its hold on
// the host feature, name and suppression comparisons, and the component lookup in
// an assembly, which leaves the user's selection as it found it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/modKvUnsupportedFeat.h"
#include "model/modUnsupportedFeat.h"
#include "support/ModelHostTest.h"

namespace {

std::wstring Text(const CString& text) {
    return text.GetString();
}

// Opens a part in which two fillets have names that differ in case alone and the chamfer is
// suppressed in the Default configuration. The name and suppression tests rely on these pairs.
class FeatureModel : public ModelHostTest {
protected:
    void SetUp() override {
        ModelHostTest::SetUp();
        part_ = fx_->OpenPart(L"C:\\m\\Block.krvprt", [](HsPartBuilder& p) {
            p.Config(L"Small")
                .Feature(L"Fillet1", L"Fillet")
                .Feature(L"FILLET1", L"Fillet")
                .Feature(L"Chamfer1", L"Chamfer")
                .SuppressedIn(L"Default");
        });
        Wrap(part_);
    }
    std::unique_ptr<modUnsupportedFeat> Model(const std::wstring& name) {
        return std::make_unique<modUnsupportedFeat>(HostFeature(part_, name), HostDoc(part_));
    }
    HsDocument* part_ = nullptr;
};

// Without a host feature the model falls back to defaults: an empty name, a colour with condition
// 3 that reads as 1.0 in each channel, and status -1. GetColor answers a null target with false.
TEST_F(FeatureModel, CriteriaModelHasNoNameAndWhiteDefaultColour) {
    modUnsupportedFeat criteria(nullptr, nullptr);
    EXPECT_EQ(Text(criteria.GetName()), L"");
    EXPECT_EQ(criteria.colour.value, 0xFFFFFFFFu);
    EXPECT_EQ(criteria.colour.condition, 3);
    EXPECT_FALSE(criteria.hasOwnMaterial.value);
    double rgb[3] = {};
    ASSERT_TRUE(criteria.GetColor(rgb));
    EXPECT_EQ(rgb[0], 1.0);
    EXPECT_EQ(rgb[1], 1.0);
    EXPECT_EQ(rgb[2], 1.0);
    EXPECT_FALSE(criteria.GetColor(nullptr));
    EXPECT_EQ(criteria.GetFeatureType(), 24);
    EXPECT_EQ(criteria.GetStatusCode(), -1);
}

TEST_F(FeatureModel, ModelHoldsOneReferenceOnItsHostFeatureWhileItKeepsIt) {
    HsFeature* fillet = part_->FindFeatureByName(L"Fillet1");
    HsFeature* chamfer = part_->FindFeatureByName(L"Chamfer1");
    // The host may hold references of its own, so the test compares with the counts found here and
    // not with fixed numbers.
    const ULONG filletBefore = fillet->References();
    const ULONG chamferBefore = chamfer->References();
    {
        auto model = Model(L"Fillet1");
        EXPECT_EQ(fillet->References(), filletBefore + 1);
        // Replacing the feature has to give up the reference on the old one and take one on the
        // new one; a slip in either shows in the two counts below.
        model->SetHostFeature(chamfer);
        EXPECT_EQ(model->GetHostFeature(), static_cast<IFeature*>(chamfer));
        EXPECT_EQ(fillet->References(), filletBefore);
        EXPECT_EQ(chamfer->References(), chamferBefore + 1);
        model->SetHostFeature(nullptr);
        EXPECT_EQ(chamfer->References(), chamferBefore);
        // Gives the destructor a feature to let go of; the check after the block fails if the
        // reference is kept.
        model->SetHostFeature(fillet);
    }
    EXPECT_EQ(fillet->References(), filletBefore);
}

TEST_F(FeatureModel, NamesCompareIgnoringCase) {
    auto fillet = Model(L"Fillet1");
    auto upper = Model(L"FILLET1");
    auto chamfer = Model(L"Chamfer1");
    EXPECT_EQ(Text(fillet->GetName()), L"Fillet1");
    EXPECT_EQ(fillet->CompareName(upper.get()), 1.0);
    EXPECT_EQ(fillet->CompareName(chamfer.get()), 0.0);
    EXPECT_EQ(fillet->CompareName(nullptr), 0.0);
}

TEST_F(FeatureModel, SuppressionComparisonReportsBothStates) {
    auto fillet = Model(L"Fillet1");
    auto upper = Model(L"FILLET1");
    auto chamfer = Model(L"Chamfer1");
    OwnedReport report;
    EXPECT_EQ(fillet->CompareSuppression(upper.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);

    // Differing states answer 0.0 and add a single entry, whereas equal states above left the
    // report empty.
    EXPECT_EQ(fillet->CompareSuppression(chamfer.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (std::vector<std::wstring>{L"M5", L"M4", L"M6", L""}));
    EXPECT_EQ(report.At(0)->tag, 0);

    // A null list does not change the result, and a missing other model answers 0.0 without an
    // entry, so the size is still 1.
    EXPECT_EQ(chamfer->CompareSuppression(fillet.get(), nullptr), 0.0);
    EXPECT_EQ(fillet->CompareSuppression(nullptr, &report.list), 0.0);
    EXPECT_EQ(report.Size(), 1);
}

TEST_F(FeatureModel, ComparisonsWithoutOtherModelAnswerZero) {
    auto fillet = Model(L"Fillet1");
    OwnedReport report;
    EXPECT_EQ(fillet->CompareGeometry(nullptr, &report.list), 0.0);
    EXPECT_EQ(fillet->CompareAppearance(nullptr, &report.list), 0.0);
    // The hole type comparison answers -1.0 where the others answer 0.0, so a caller has to handle
    // this value apart.
    EXPECT_EQ(fillet->CompareHoleType(nullptr, &report.list), -1.0);
    EXPECT_EQ(fillet->GetAdapter()->CompareOwnFaces(nullptr, &report.list), 0.0);
    EXPECT_EQ(report.Size(), 0);
}

// A model built with an owner, as a leaf class could make one.
class OwnedModel : public modFeature {
public:
    OwnedModel(IFeature* feature, modFeature* owner, IKvModelDoc* document)
        : modFeature(feature, owner, document) {
        // The base constructor receives no adapter, so the derived class installs one that points
        // back to the new model.
        adapter = new modKvUnsupportedFeat(this);
    }
    int GetFeatureType() override { return 24; }
};

TEST_F(FeatureModel, OwnersNameFollowsTheFeatureName) {
    // Declared before the owned model and so destroyed after it, which keeps the owner pointer
    // valid for the owned model's whole life.
    auto owner = Model(L"Chamfer1");
    OwnedModel owned(HostFeature(part_, L"Fillet1"), owner.get(), HostDoc(part_));
    EXPECT_EQ(owned.GetOwner(), owner.get());
    EXPECT_EQ(Text(owned.GetName()), L"Fillet1@Chamfer1");
}

// Top.krvasm: Sub-1 (Sub.krvasm, which holds Block-1 showing Block.krvprt) and
// Block-2 (Block.krvprt).
class ComponentLookup : public ModelHostTest {
protected:
    void SetUp() override {
        ModelHostTest::SetUp();
        // The files are set up from the bottom up: the block first, then the assembly that names
        // it, then the top assembly that names both and is opened.
        fx_->RegisterPart(L"C:\\m\\Block.krvprt", [](HsPartBuilder& p) {
            p.Feature(L"Boss1", L"Boss").Feature(L"Fillet1", L"Fillet");
        });
        fx_->RegisterAssembly(L"C:\\m\\Sub.krvasm",
                              [](HsAssemblyBuilder& a) { a.Component(L"Block-1", L"C:\\m\\Block.krvprt"); });
        top_ = fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder& a) {
            a.Component(L"Sub-1", L"C:\\m\\Sub.krvasm").Component(L"Block-2", L"C:\\m\\Block.krvprt");
        });
        // The user has Block-2 and a feature of the assembly's part selected.
        top_->SelectNamed(L"Block-2@Top", L"COMPONENT", false, 0);
        block_ = fx_->App().FindByTitle(L"Block");
        top_->Select(static_cast<IFeature*>(block_->FindFeatureByName(L"Boss1")), true, 0);
        selectionBefore_ = Selection();
    }
    // Copies the bare object pointers in selection order. Comparing two such lists therefore
    // checks identity and order, but not the other data of an entry.
    std::vector<IDispatch*> Selection() const {
        std::vector<IDispatch*> objects;
        for (const HsSelectionEntry& e : top_->Selection())
            objects.push_back(e.object);
        return objects;
    }
    HsDocument* top_ = nullptr;
    HsDocument* block_ = nullptr;
    std::vector<IDispatch*> selectionBefore_;
};

// Each name is followed by @ and the title of the document that holds it: Sub-1 sits in Top,
// Block-1 in Sub. The next level needs the component of the current one, so a level that cannot be
// reached ends the name, and Block-1 is missing after Nothing-1.
TEST_F(ComponentLookup, SelectionNameNamesEachLevelAfterTheDocumentHoldingIt) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"Sub-1/Block-1", L"Sub-1@Top/Block-1@Sub"},
        {L"Block-2", L"Block-2@Top"},
        {L"/Block-2", L"/Block-2@Top"},
        // The second level cannot be selected: the name ends with it.
        {L"Sub-1/Nothing-1/Block-1", L"Sub-1@Top/Nothing-1@Sub"},
        {L"Block-2/Block-9", L"Block-2@Top/Block-9@Block"},
    };
    modUnsupportedFeat model(nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.path, c.path + wcslen(c.path)));
        EXPECT_EQ(Text(model.GetComponentSelectionName(c.path)), c.name);
        // Checked for each path, including those whose last level cannot be selected, as an early
        // end must restore the selection too.
        EXPECT_EQ(Selection(), selectionBefore_);
    }
}

TEST_F(ComponentLookup, ComponentAndFeatureAreFoundByPathAndTheSelectionIsRestored) {
    // The model stands on the block's Fillet1, and GetFeatureInComponent finds the feature of that
    // name in the component at the given path.
    auto model = std::make_unique<modUnsupportedFeat>(block_->FindFeatureByName(L"Fillet1"), HostDoc(block_));
    IKvComponent* component = model->GetComponentByPath(L"Sub-1/Block-1");
    ASSERT_NE(component, nullptr);
    BSTR name = nullptr;
    component->GetFullName(&name);
    EXPECT_EQ(std::wstring(name), L"Sub-1/Block-1");
    SysFreeString(name);
    // The returned component carries a reference that the caller has to release, like the feature
    // below.
    component->Release();
    EXPECT_EQ(Selection(), selectionBefore_);

    IFeature* feature = model->GetFeatureInComponent(L"Block-2");
    EXPECT_EQ(feature, static_cast<IFeature*>(block_->FindFeatureByName(L"Fillet1")));
    if (feature) feature->Release();
    EXPECT_EQ(Selection(), selectionBefore_);

    EXPECT_EQ(model->GetComponentByPath(L"Sub-9"), nullptr);
    EXPECT_EQ(model->GetFeatureInComponent(L"Sub-9"), nullptr);
    EXPECT_EQ(Selection(), selectionBefore_);
}

TEST_F(ComponentLookup, NothingIsFoundWithoutTheDocumentsSelectionTools) {
    modUnsupportedFeat model(nullptr, nullptr);
    // Each step makes one tool come back null and clears that fault before the next, so a failing
    // check points to a single tool. The name is then empty and the component null.
    HsFaults::Instance().ArmFrom("IKvModelDoc::GetSelectionMgr", 1, HsFault::NullObject);
    EXPECT_EQ(Text(model.GetComponentSelectionName(L"Sub-1/Block-1")), L"");
    EXPECT_EQ(model.GetComponentByPath(L"Sub-1/Block-1"), nullptr);
    HsFaults::Instance().Clear();
    HsFaults::Instance().ArmFrom("IKvModelDoc::GetExtension", 1, HsFault::NullObject);
    EXPECT_EQ(Text(model.GetComponentSelectionName(L"Block-2")), L"");
    HsFaults::Instance().Clear();
    HsFaults::Instance().ArmFrom("IKvApp::GetActiveDoc", 1, HsFault::NullObject);
    EXPECT_EQ(Text(model.GetComponentSelectionName(L"Block-2")), L"");
    EXPECT_EQ(model.GetComponentByPath(L"Block-2"), nullptr);
    HsFaults::Instance().Clear();
    EXPECT_EQ(Selection(), selectionBefore_);
}

} // namespace
