// The extrude list tests' host values and their fixture: a boss and a cut list,
// destroyed before the host is torn down.
#pragma once

#include "adapters/modKvExtrude.h"
#include "lists/nrBossExtrudeList.h"
#include "lists/nrCutExtrudeList.h"
#include "model/modExtrude.h"
#include "support/ListDialogTest.h"
#include "ui/dialogs/kvUIExtrude.h"

#include <memory>
#include <utility>

// Supplies what extrude list tests share: host values built from a small spec, shortcuts to a
// model's adapter and parameters, and a fixture owning a boss and a cut list. A test describes an
// extrusion, finds it into rows, selects them, and starts from a replacement that keeps everything
// before setting the values it wants changed. Pairing a parameter's value with its condition lets
// one comparison check both.
template <class T> std::pair<T, int> P(const modParam<T>& p) {
    return {p.value, p.condition};
}

// The cast gives null for an adapter of another type, and KeepAll uses the result unchecked, so
// pass only models with an extrude adapter.
inline modKvExtrude* Ex(modFeature* model) {
    return dynamic_cast<modKvExtrude*>(model->GetAdapter());
}

// The two default depths differ, so a mix-up of directions shows. The second end and depth reach
// the host values even when second is false.
struct ExtrudeSpec {
    LONG end1 = 0;
    double depth1 = 0.01;
    bool second = false;
    LONG end2 = 0;
    double depth2 = 0.02;
    bool thin = false;
    LONG thinType = 0;
    bool draft1 = false;
    double angle1 = 0.0;
};

// A solid extrusion has no thin thicknesses.
inline HsValues Extrude(const ExtrudeSpec& s) {
    // Keys without a field in the spec are fixed here; a test that needs another value sets it on
    // the returned object.
    HsValues v{{"Flag1", s.second},
            {"Flag2", false},
            {"Flag3", false},
            {"Flag4", false},
            {"Flag5", s.thin},
            {"Flag6", false},
            {"Flag14", false},
            {"DirectionOption1", false},
            {"DirectionOption2", false},
            {"DraftFlag1", s.draft1},
            {"DraftFlag2", false},
            {"EndCondition1", s.end1},
            {"EndCondition2", s.end2},
            {"Depth1", s.depth1},
            {"Depth2", s.depth2},
            {"DraftAngle1", s.angle1},
            {"DraftAngle2", 0.0},
            {"ThinType", s.thinType},
            {"StartCondition", 0},
            {"EndOptionA1", false},
            {"EndOptionA2", false},
            {"EndOptionB1", false},
            {"EndOptionB2", false},
            {"ItemCount", 1}};
    // For a solid extrusion these keys are absent, not zero.
    if (s.thin) {
        v.Set("ThinThickness1", 0.001);
        v.Set("ThinThickness2", 0.002);
    }
    return v;
}

class ExtrudeListTest : public ListDialogTest {
protected:
    void TearDown() override {
        boss_.reset();
        cut_.reset();
        ListDialogTest::TearDown();
    }
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }
    // Rows 0 .. n-1 to act on.
    template <class List> void SelectAll(List& list) {
        // Clearing first keeps rows from an earlier selection from being acted on again.
        list.ResetActionArrays();
        for (int row = 0; row < list_.GetItemCount(); ++row)
            list.AddActOn(&list_, row);
    }

    // A replacement that changes nothing until a test sets a value.
    static void KeepAll(modFeature* model) {
        modKvExtrude* k = Ex(model);
        // The setters share one loop only because they have the same signature; one taking another
        // parameter type would not compile in this list.
        for (auto set :
             {&modKvExtrude::SetSecondDirection, &modKvExtrude::SetParam2, &modKvExtrude::SetParam3,
              &modKvExtrude::SetParam4, &modKvExtrude::SetThin, &modKvExtrude::SetParam6,
              &modKvExtrude::SetParam14, &modKvExtrude::SetEndOptionA1, &modKvExtrude::SetEndOptionA2,
              &modKvExtrude::SetEndOptionB1, &modKvExtrude::SetEndOptionB2})
            (k->*set)(modParam<bool>(false, 7));
        // Runs once for each direction, so both sides get condition 7. A setter left out of this
        // function would keep whatever condition the replacement already had.
        for (bool d : {true, false}) {
            k->SetDirectionOption(d, modParam<bool>(false, 7));
            k->SetDraftFlag(d, modParam<bool>(false, 7));
            k->SetEndCondition(d, modParam<int>(0, 7));
            k->SetDepth(d, modParam<double>(0.0, 7));
            k->SetDraftAngle(d, modParam<double>(0.0, 7));
            k->SetThinThickness(d, modParam<double>(0.0, 7));
        }
        k->SetStartCondition(modParam<long>(0, 7));
        k->SetThinType(modParam<int>(0, 7));
    }

    std::unique_ptr<nrBossExtrudeList> boss_ = std::make_unique<nrBossExtrudeList>();
    std::unique_ptr<nrCutExtrudeList> cut_ = std::make_unique<nrCutExtrudeList>();
};
