/*
 * Checks how the assembly handler selects entities and sets up its feature lists, on a simulated
 * host. Each test starts with an open assembly that shows one part twice, wrapped by the handler
 * under test. Selection tests pass a feature or component to the handler, then read the host's own
 * selection back as text, so the handler's answer and its effect on the host are checked
 * separately. The list test needs no selection: it looks only at what the handler holds once it is
 * made.
 */
#include <gtest/gtest.h>

#include "addin/nrqoxKvAssemblyDoc.h"
#include "lists/nrFeatureList.h"
#include "support/ModelHostTest.h"

namespace {

// Top.krvasm shows Block.krvprt as Block-1 and Block-2.
class AssemblyDocTest : public ModelHostTest {
protected:
    void SetUp() override {
        ModelHostTest::SetUp();
        // The part is registered before the assembly is opened, because the components name it by
        // its path.
        fx_->RegisterPart(L"C:\\m\\Block.krvprt", [](HsPartBuilder& p) {
            p.Feature(L"Boss1", L"Boss").Feature(L"Fillet1", L"Fillet");
        });
        top_ = fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder& a) {
            a.Component(L"Block-1", L"C:\\m\\Block.krvprt").Component(L"Block-2", L"C:\\m\\Block.krvprt");
        });
        handler_ = dynamic_cast<nrqoxKvAssemblyDoc*>(Wrap(top_));
        ASSERT_NE(handler_, nullptr);
    }
    // The feature as a component hands it out (borrowed: the part keeps it).
    IFeature* InComponent(const wchar_t* component, const wchar_t* feature) {
        BSTR name = SysAllocString(feature);
        IFeature* found = nullptr;
        top_->FindComponentByPath(component)->FindFeature(name, &found);
        SysFreeString(name);
        // FindFeature hands out a counted reference. It is dropped here so that callers can pass
        // the pointer on without releasing it.
        if (found) found->Release();
        return found;
    }
    // Renders each selected entry as "name in component", for example "Fillet1 in Block-1", in
    // selection order. An entry without a readable name shows as "?", and one outside a component
    // as "-".
    std::vector<std::wstring> Selection() const {
        std::vector<std::wstring> names;
        for (const HsSelectionEntry& e : top_->Selection()) {
            IKvNamedEntity* named = nullptr;
            BSTR name = nullptr;
            // The named-entity interface is asked first. An object without it can still be a
            // component, whose name is read from the host class instead.
            if (SUCCEEDED(e.object->QueryInterface(IID_IKvNamedEntity, reinterpret_cast<void**>(&named))) &&
                named) {
                named->GetName(&name);
                named->Release();
            } else if (auto* c = dynamic_cast<HsComponent*>(e.object)) {
                name = SysAllocString(c->Name().c_str());
            }
            names.push_back((name ? std::wstring(name) : L"?") + L" in " +
                            (e.component ? e.component->Name() : std::wstring(L"-")));
            // SysFreeString accepts null, so entries that gave no name need no check.
            SysFreeString(name);
        }
        return names;
    }

    HsDocument* top_ = nullptr;
    nrqoxKvAssemblyDoc* handler_ = nullptr;
};

TEST_F(AssemblyDocTest, SelectEntityAppendsWithFlagOneAndSelectsAloneOtherwise) {
    EXPECT_EQ(handler_->SelectEntity(1, InComponent(L"Block-1", L"Fillet1")), 1);
    // The same feature through another component is a second entry: the selection tells them apart
    // by component, not by feature alone.
    EXPECT_EQ(handler_->SelectEntity(1, InComponent(L"Block-2", L"Fillet1")), 1);
    EXPECT_EQ(Selection(), (std::vector<std::wstring>{L"Fillet1 in Block-1", L"Fillet1 in Block-2"}));
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::Select"), 2);

    IKvComponent* block = top_->FindComponentByPath(L"Block-2");
    // With flag 0 the two fillets selected above are dropped and the component stands alone. A
    // selected component is its own context, hence "Block-2 in Block-2".
    EXPECT_EQ(handler_->SelectEntity(0, block), 1);
    EXPECT_EQ(Selection(), (std::vector<std::wstring>{L"Block-2 in Block-2"}));
}

TEST_F(AssemblyDocTest, SelectEntityAnswersZeroWhenNothingCanBeSelected) {
    top_->ClearSelection();
    IKvConfiguration* configuration = nullptr;
    ASSERT_EQ(static_cast<IKvModelDoc*>(top_)->GetActiveConfiguration(&configuration), S_OK);
    // Each row is one way to get 0. A component is refused with flag 1, though flag 0 selects one
    // in the test above. The configuration is an object that flag 0 cannot select either. The last
    // two rows let the host's feature select fail, once for each flag.
    const struct {
        const char* what;
        BYTE flag;
        IDispatch* object;
        const char* fault;
    } cases[] = {
        {"no object", 1, nullptr, nullptr},
        {"no feature to append", 1, static_cast<IKvComponent*>(top_->FindComponentByPath(L"Block-1")),
         nullptr},
        {"nothing selectable", 0, configuration, nullptr},
        {"the host fails the select", 1, InComponent(L"Block-1", L"Boss1"), "IFeature::Select"},
        {"the host fails the entity select", 0, InComponent(L"Block-1", L"Boss1"), "IFeature::Select"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first keeps a fault armed for one row from reaching the next. Rows without a
        // fault name run on a host that works.
        HsFaults::Instance().Clear();
        if (c.fault) HsFaults::Instance().Arm(c.fault, 1);
        EXPECT_EQ(handler_->SelectEntity(c.flag, c.object), 0);
        EXPECT_TRUE(top_->Selection().empty());
    }
    // GetActiveConfiguration gave the test a reference of its own, which it must release.
    configuration->Release();
}

TEST_F(AssemblyDocTest, TheHandlerMakesEachOfItsSevenListsInItsSlot) {
    // The order is the contract here: slot 0 is the hole list, slot 6 the extruded cuts.
    // Reordering the handler's lists breaks this test even if all seven are still made.
    const wchar_t* const classes[nrqoxKvAssemblyDoc::kListCount] = {
        L"nrHoleList",    L"nrHoleWzdList",     L"nrSimFilletList", L"nrVarFilletList",
        L"nrChamferList", L"nrBossExtrudeList", L"nrCutExtrudeList"};
    for (int slot = 0; slot < nrqoxKvAssemblyDoc::kListCount; ++slot) {
        SCOPED_TRACE(slot);
        nrFeatureList* list = handler_->GetList(slot);
        ASSERT_NE(list, nullptr);
        CString name;
        list->GetClassName(name);
        EXPECT_EQ(name, classes[slot]);
    }
    // The index one past the last slot answers null rather than a list. Before any list is chosen,
    // the current one is slot 0.
    EXPECT_EQ(handler_->GetList(nrqoxKvAssemblyDoc::kListCount), nullptr);
    EXPECT_EQ(handler_->GetCurrentList(), handler_->GetList(0));
}

} // namespace
