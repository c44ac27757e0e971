// Fixture of the assembly tests: the add-in on a simulated host (ListPartTest) with
// Block.krvprt (a simple hole, a pad, a pocket and a wizard hole; configurations
// Default and Alt) and a top assembly of the test's components, its handler current.
#pragma once

#include <gtest/gtest.h>

#include "addin/ComponentRecord.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "lists/nrFeatureList.h"
#include "simplify/nrAPSFeature.h"
#include "support/ListPartTest.h"
#include "ui/sheet/SimplifyPageChoices.h"


using Kind = HsSmallFeatureBlock::Kind;

inline CString Text(IKvComponent* component, HRESULT (IKvComponent::*get)(BSTR*)) {
    BSTR text = nullptr;
    (component->*get)(&text);
    CString result(text);
    SysFreeString(text);
    return result;
}

// A face the feature made, borrowed (the part's geometry keeps it).
inline IDispatch* FaceOfFeature(HsDocument* part, const wchar_t* feature) {
    IFace* face = nullptr;
    if (part->Geometry()->GetFeatureFaces(*part->FindFeatureByName(feature), 1, &face) != 1 || !face) return nullptr;
    face->Release();
    return face;
}

class AssemblyHandler : public ListPartTest {
protected:
    void TearDown() override {
        list_.DeleteAllItems();
        if (handler_) handler_->ClearResults();
        ResetSimplifyPageState();
        app_->SetAssemblyMode(false);
        ListPartTest::TearDown();
    }
    // Block.krvprt: a simple hole, a pad, a pocket and a wizard hole; with the page on
    // holes only, its candidates are the two holes.
    void OpenBlock() {
        HsSmallFeatureBlock::Options o;
        o.kinds = {Kind::SimpleHole, Kind::Pad, Kind::Pocket, Kind::WizardHole};
        o.size = 0.5;
        o.depth = 0.5;
        block_ = HsSmallFeatureBlock::Open(*fx_, L"C:\\a\\Block.krvprt", 4, o);
        block_->AddConfig(L"Alt");
        for (int i = 0; i < 6; ++i)
            list_.InsertColumn(i, L"", LVCFMT_LEFT, 100);
    }
    void OpenTop(const std::function<void(HsAssemblyBuilder&)>& build) {
        top_ = fx_->OpenAssembly(L"C:\\a\\Top.krvasm", build);
        handler_ = dynamic_cast<nrqoxKvAssemblyDoc*>(app_->RefreshActiveDoc());
        ASSERT_NE(handler_, nullptr);
    }
    void HolesPage(const std::wstring& configuration = L"") {
        SimplifyPageState page{true, 0.1, {false, false, false, true}, 0, L""};
        page.configurationName = configuration;
        SetSimplifyPageState(page);
    }
    void Run() {
        app_->SetAssemblyMode(true);
        handler_->ClearResults();
        handler_->SetMateProtection(0);
        if (handler_->HasContent()) handler_->CollectComponents();
    }
    Texts RowComponents() {
        Texts names;
        for (int i = 0; i < handler_->GetCandidateComponentNames().GetSize(); ++i)
            names.emplace_back(handler_->GetCandidateComponentNames().GetAt(i).GetString());
        return names;
    }

    HsDocument* block_ = nullptr;
    HsDocument* top_ = nullptr;
    nrqoxKvAssemblyDoc* handler_ = nullptr;
};

