// ListDialogTest on a part whose first feature is a 100 x 80 x 60 mm box and whose
// other features (those named) rebuild without changing it, so the edges, vertices
// and faces their values name stay where the locators find them.
#pragma once

#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "support/ListDialogTest.h"

#include <memory>
#include <string>
#include <vector>

class ListBoxPartTest : public ListDialogTest {
protected:
    static constexpr double kX = 0.1, kY = 0.08, kZ = 0.06;

    HsDocument* OpenBoxPart(const std::vector<std::wstring>& features,
                            const std::function<void(HsPartBuilder&)>& build) {
        HsDocument* part = OpenListPart([build](HsPartBuilder& p) {
            p.Feature(L"Extrude1", L"Boss");
            build(p);
        });
        std::vector<HsBrepStep> steps{{L"Extrude1", HsBrepSteps::Box(kX, kY, kZ)}};
        for (const std::wstring& name : features)
            steps.push_back({name, [](HsStepContext&) { return true; }});
        part->SetGeometry(std::make_unique<HsBrepPartGeometry>(std::move(steps)));
        return part;
    }
    // The edge along z at corner (x, y), at mid-height.
    static HsLocator ZEdge(double x, double y) { return HsFixtures::EdgeAt(x, y, kZ / 2); }
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }
    template <class List> void SelectRows(List& list, std::vector<int> rows) {
        list.ResetActionArrays();
        for (int row : rows)
            list.AddActOn(&list_, row);
    }
    // Compares every committed value of a feature with an earlier copy.
    void ExpectUnchanged(const wchar_t* name, const HsValues& before) {
        for (const auto& [key, value] : before.All()) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(*Host(name).Find(key) == value);
        }
    }
};
