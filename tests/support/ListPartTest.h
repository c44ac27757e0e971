// Fixture for the search lists: the add-in on a simulated host with the English
// language library (UiPartTest), a part of the test's features made active with its
// part handler current, a report-view list control 800 pixels wide, and every
// progress report recorded.
//
//   OpenListPart([](HsPartBuilder& p) { p.Feature(L"C1", L"Chamfer", Chamfer(1, 0.001)); });
//   nrChamferList list;
//   list.SetUpColumns(&list_);
//   list.Find(&list_, true, true);
//   EXPECT_EQ(Column(0), (Texts{L"C1"}));
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adapters/modKvChamfer.h"
#include "addin/nrqoxPartDoc.h"
#include "model/modFeature.h"
#include "model/EnumTextTable.h"
#include "support/UiPartTest.h"
#include "ui/sheet/ReportProgress.h"

using Texts = std::vector<std::wstring>;
using Progress = std::vector<std::pair<int, int>>;

class ListPartTest : public UiPartTest {
protected:
    void SetUp() override {
        UiPartTest::SetUp();
        InitEnumTextTables();
        ResetProgressReporter();
        Recorded().clear();
        OnReport() = nullptr;
        SetProgressObserver([](int code, int value) {
            Recorded().emplace_back(code, value);
            if (OnReport()) OnReport()(code, value);
        });
        ASSERT_TRUE(frame_.CreateEx(0, L"KvListFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, nullptr, 0));
        ASSERT_TRUE(list_.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 800, 300), &frame_, 100));
    }
    void TearDown() override {
        OnReport() = nullptr;
        ResetProgressReporter();
        UiPartTest::TearDown();
    }

    // A part made of the builder's features, active, with its handler current.
    HsDocument* OpenListPart(std::function<void(HsPartBuilder&)> build) {
        const std::wstring path = L"C:\\models\\List" + std::to_wstring(++parts_) + L".krvprt";
        part_ = fx_->OpenPart(path, std::move(build));
        app_->RefreshActiveDoc();
        return part_;
    }
    nrqoxPartDoc* Handler() const { return dynamic_cast<nrqoxPartDoc*>(app_->GetActiveDoc()); }

    // A chamfer's committed values.
    static HsValues Chamfer(LONG type, double distance, bool equal = false) {
        return {{"Type", type},
                {"Angle", 0.5},
                {"Distance0", distance},
                {"Distance1", 2 * distance},
                {"VertexDistance0", distance},
                {"VertexDistance1", 2 * distance},
                {"VertexDistance2", 3 * distance},
                {"EqualDistance", equal},
                {"Param9", true},
                {"Param10", false}};
    }

    // Chamfer criteria that ask nothing: every admitted chamfer matches.
    static void AskAnyChamfer(modFeature* criteria) {
        auto* c = static_cast<modKvChamfer*>(criteria->GetAdapter());
        for (auto set : {&modKvChamfer::SetAngle, &modKvChamfer::SetDistance1, &modKvChamfer::SetDistance2,
                         &modKvChamfer::SetVertexDistance1, &modKvChamfer::SetVertexDistance2,
                         &modKvChamfer::SetVertexDistance3})
            (c->*set)(modParam<double>(0.0, 0));
        for (auto set : {&modKvChamfer::SetEqualDistance, &modKvChamfer::SetParam9, &modKvChamfer::SetParam10})
            (c->*set)(modParam<bool>(false, 0));
        c->SetChamferType(modParam<int>(0, 0));
    }

    // The texts of one column, row by row.
    Texts Column(int column) {
        Texts texts;
        for (int i = 0; i < list_.GetItemCount(); ++i)
            texts.emplace_back(list_.GetItemText(i, column).GetString());
        return texts;
    }
    std::vector<int> ItemData() {
        std::vector<int> data;
        for (int i = 0; i < list_.GetItemCount(); ++i)
            data.push_back(static_cast<int>(list_.GetItemData(i)));
        return data;
    }
    // The recorded reports, and those of one code.
    static Progress& Recorded() {
        static Progress progress;
        return progress;
    }
    // Runs after each report is recorded (a test's way into a running loop).
    static std::function<void(int, int)>& OnReport() {
        static std::function<void(int, int)> hook;
        return hook;
    }
    // Asks the running command to stop once `code` was reported `times` times.
    static void StopAfter(int code, int times) {
        auto seen = std::make_shared<int>(0);
        OnReport() = [=](int c, int) {
            if (c == code && ++*seen == times) g_stopRequested = 1;
        };
    }
    static int CountOf(int code) {
        int n = 0;
        for (const auto& p : Recorded())
            if (p.first == code) ++n;
        return n;
    }
    Texts MessageTexts() const {
        Texts texts;
        for (const auto& box : ui.MessageBoxes())
            texts.push_back(box.request.text);
        return texts;
    }

    CWnd frame_;
    CListCtrl list_;
    int parts_ = 0;
};
