// The small-feature filters' tests, one table: each case is a model of the filter's
// class whose adapter holds the case's values, tested on a cube of volume 1000 (every
// reference size 1.0, so the limit is the factor), with the value and caption kept.
#include <gtest/gtest.h>

#include <functional>

#include "adapters/modKvChamfer.h"
#include "adapters/modKvExtrude.h"
#include "adapters/modKvFillet.h"
#include "adapters/modKvHole.h"
#include "adapters/modKvVariableFillet.h"
#include "adapters/modKvWzdHole.h"
#include "model/modChamfer.h"
#include "model/modExtrude.h"
#include "model/modFillet.h"
#include "model/modHole.h"
#include "model/modVariableFillet.h"
#include "model/modWzdHole.h"
#include "addin/nrResourceGuard.h"
#include "simplify/SmallFeatureFilters.h"
#include "support/SimplifyPartTest.h"

namespace {

// Runs each small-feature filter on one model at a time and checks whether a record comes out and
// what it holds. A row's make builds the model, and RunCase passes it to the filter that the row's
// enum value selects. The loop in the test then compares the fixture's records_ with the row.
// Because records_ is shared by all rows of a test, it has to be cleared before each run. Two
// further tests cover a part without a body and the absence of a work part.
enum class Filter { Holes, WizardHoles, Fillets, VariableFillets, Chamfers, Extrudes };

// A row is filled by position, so a new member must go where existing rows stay valid; feature
// comes last because most rows leave it out. extrusionFlag reaches only the extrusion filter.
// value and caption are compared only when candidate is true, which is why rejecting rows hold 0
// and nullptr.
struct FilterCase {
    const char* name;
    Filter filter;
    double limit;
    int extrusionFlag;
    std::function<modFeature*(IFeature*, IKvModelDoc*)> make;
    bool candidate;
    double value;
    const wchar_t* caption;
    // The host feature the model is made on (its values read from it unless make sets them).
    const wchar_t* feature = L"Marker";
};

template <class Model, class Adapter>
std::function<modFeature*(IFeature*, IKvModelDoc*)> Make(std::function<void(Adapter&)> set) {
    // set is captured by copy, because the returned function is kept in a table and runs long
    // after Make has returned.
    return [set](IFeature* f, IKvModelDoc* d) {
        // Adapter must be the adapter type that Model really creates: the pointer cast gives null
        // for any other type, and the result is dereferenced at once. Each call makes a new model,
        // so a row can be run again without seeing earlier values.
        auto* m = new Model(f, d);
        set(*dynamic_cast<Adapter*>(m->GetAdapter()));
        return static_cast<modFeature*>(m);
    };
}

// A model that reads its values from its host feature.
template <class Model> std::function<modFeature*(IFeature*, IKvModelDoc*)> Read() {
    return [](IFeature* f, IKvModelDoc* d) { return static_cast<modFeature*>(new Model(f, d)); };
}

auto Hole(double d) {
    return Make<modHole, modKvHole>([d](modKvHole& a) { a.SetDiameter({d, 3}); });
}
// The diameter is stored under the label that belongs to the type, so the type decides whether the
// filter finds it. Type 99 with a diameter of 1.0 is expected to be rejected although 1.0 is under
// the limit of 2.0.
auto Wizard(int type, double d) {
    return Make<modWzdHole, modKvWzdHole>([=](modKvWzdHole& a) {
        a.SetHoleType({type, 3});
        a.SetDimension(modKvWzdHole::GetDiameterLabel(type), {d, 3});
    });
}
// param12 matters to the rows of kind 2: with 1 a radius of 0.1 is rejected, with 0 the same
// radius is kept.
auto Fillet(int kind, double r, long param12 = 0) {
    return Make<modFillet, modKvFillet>([=](modKvFillet& a) {
        a.SetFilletType({kind, 3});
        a.SetRadius({r, 3});
        a.SetParam12({param12, 3});
    });
}
// Only the count is set and no entry behind it, so MultiFillet(2) announces two radii that cannot
// be read. Rows that need readable entries use Read with a host feature instead.
auto MultiFillet(int count) {
    return Make<modFillet, modKvFillet>([=](modKvFillet& a) {
        a.SetMultiRadius({true, 3});
        a.SetRadiusCount({count, 3});
    });
}
// ends is indexed by the positions of starts and must be at least as long. thirdCount sets the
// size of the third list without filling it, so a value of 3 stands for a list that cannot be
// read.
auto VarFillet(std::vector<double> starts, std::vector<double> ends, long thirdCount = 0) {
    return Make<modVariableFillet, modKvVariableFillet>([=](modKvVariableFillet& a) {
        a.SetRadiusPointCount({int(starts.size()), 3});
        for (size_t i = 0; i < starts.size(); ++i) {
            a.SetParam4At(int(i), {starts[i], 3});
            a.SetParam5At(int(i), {ends[i], 3});
        }
        a.SetValueCount({thirdCount, 3});
    });
}
// The first two distances go into both the plain and the vertex fields, so a row need not know
// which pair its kind reads. The third exists only as a vertex distance.
auto Chamfer(int kind, double a1, double a2, double a3 = 0.0) {
    return Make<modChamfer, modKvChamfer>([=](modKvChamfer& a) {
        a.SetChamferType({kind, 3});
        a.SetDistance1({a1, 3});
        a.SetDistance2({a2, 3});
        a.SetVertexDistance1({a1, 3});
        a.SetVertexDistance2({a2, 3});
        a.SetVertexDistance3({a3, 3});
    });
}
// The bool passed to SetEndCondition and SetDepth picks the direction: true takes end1 and d1,
// false takes end2 and d2. With both directions the depths are added: 0.4 and 0.7 give 1.1, which
// fails a limit of 1.0 and passes one of 1.1.
auto Extrude(bool both, int end1, double d1, int end2 = 0, double d2 = 0.0, bool profile = false) {
    return Make<modBossExtrude, modKvExtrude>([=](modKvExtrude& a) {
        a.SetSecondDirection({both, 3});
        a.SetEndCondition(true, {end1, 3});
        a.SetDepth(true, {d1, 3});
        a.SetEndCondition(false, {end2, 3});
        a.SetDepth(false, {d2, 3});
        a.SetParam34({profile, 3});
    });
}

// The table is built before any test runs, so its rows hold only functions; a model is made when
// RunCase calls make with a live part. The rows pin how each filter treats equality: a single
// radius of 1.0 passes a limit of 1.0, while a variable radius or a multi-radius entry of 1.0 does
// not. For holes 5e-10 over the limit still passes and 2e-9 over does not. When both distances of
// a kind 2 chamfer are 1.0, the caption names the second.
const FilterCase kCases[] = {
    {"hole equal to the limit", Filter::Holes, 2.0, 0, Hole(2.0), true, 2.0, L"Diameter"},
    {"hole within the tolerance", Filter::Holes, 2.0, 0, Hole(2.0 + 5e-10), true, 2.0 + 5e-10, L"Diameter"},
    {"hole past the tolerance", Filter::Holes, 2.0, 0, Hole(2.000000002), false, 0, nullptr},
    {"wizard hole by its main diameter", Filter::WizardHoles, 2.0, 0, Wizard(0, 1.5), true, 1.5, L"Diameter"},
    {"wizard hole without a main diameter", Filter::WizardHoles, 2.0, 0, Wizard(99, 1.0), false, 0, nullptr},
    {"fillet radius equal to the limit", Filter::Fillets, 1.0, 0, Fillet(0, 1.0), true, 1.0, L"Radius"},
    {"fillet of kind 3", Filter::Fillets, 1.0, 0, Fillet(3, 0.1), false, 0, nullptr},
    {"fillet of kind 2 with parameter 12", Filter::Fillets, 1.0, 0, Fillet(2, 0.1, 1), false, 0, nullptr},
    {"fillet of kind 2 without parameter 12", Filter::Fillets, 1.0, 0, Fillet(2, 0.1, 0), true, 0.1, L"Radius"},
    {"multi-radius fillet of no radius", Filter::Fillets, 1.0, 0, MultiFillet(0), false, 0, nullptr},
    {"multi-radius fillet whose entries cannot be read", Filter::Fillets, 1.0, 0, MultiFillet(2), false, 0,
     nullptr},
    {"multi-radius fillet by its first entry under the limit", Filter::Fillets, 1.0, 0, Read<modFillet>(),
     true, 0.6, L"Radius", L"Multi"},
    {"multi-radius fillet whose one entry equals the limit", Filter::Fillets, 1.0, 0, Read<modFillet>(),
     false, 0, nullptr, L"MultiAtLimit"},
    {"variable fillet by its second start radius", Filter::VariableFillets, 1.0, 0,
     VarFillet({5.0, 0.5}, {5.0, 5.0}), true, 0.5, L"Start or end radius"},
    {"variable fillet by an end radius", Filter::VariableFillets, 1.0, 0, VarFillet({5.0}, {0.2}), true, 0.2,
     L"Start or end radius"},
    {"variable fillet radius equal to the limit", Filter::VariableFillets, 1.0, 0, VarFillet({1.0}, {1.0}),
     false, 0, nullptr},
    {"variable fillet whose third list cannot be read", Filter::VariableFillets, 1.0, 0,
     VarFillet({5.0}, {5.0}, 3), false, 0, nullptr},
    {"variable fillet by its third list", Filter::VariableFillets, 1.0, 0, Read<modVariableFillet>(), true,
     0.3, L"Setback distance", L"Setback"},
    {"variable fillet whose end radius has no start radius", Filter::VariableFillets, 1.0, 0,
     Read<modVariableFillet>(), false, 0, nullptr, L"ShortStart"},
    {"chamfer kind 1", Filter::Chamfers, 1.0, 0, Chamfer(1, 1.0, 9.0), true, 1.0, L"Distance"},
    {"chamfer kind 2, second distance smaller", Filter::Chamfers, 1.0, 0, Chamfer(2, 3.0, 1.0), true, 1.0,
     L"Distance 2"},
    {"chamfer kind 2, equal distances", Filter::Chamfers, 1.0, 0, Chamfer(2, 1.0, 1.0), true, 1.0,
     L"Distance 2"},
    {"chamfer kind 2, first distance smaller", Filter::Chamfers, 1.0, 0, Chamfer(2, 0.5, 3.0), true, 0.5,
     L"Distance 1"},
    {"chamfer kind 2, both too large", Filter::Chamfers, 1.0, 0, Chamfer(2, 1.5, 3.0), false, 0, nullptr},
    {"chamfer kind 3, third distance smallest", Filter::Chamfers, 0.5, 0, Chamfer(3, 2.0, 0.3, 0.1), true, 0.1,
     L"Distance 3"},
    {"chamfer kind 18 on its distance", Filter::Chamfers, 1.0, 0, Chamfer(18, 1.0, 0.0), true, 1.0,
     L"Distance"},
    {"chamfer kind 19 on its vertex distance", Filter::Chamfers, 1.0, 0, Chamfer(19, 1.2, 0.0), false, 0,
     nullptr},
    {"chamfer kind 19 within the limit", Filter::Chamfers, 1.0, 0, Chamfer(19, 0.7, 0.0), true, 0.7,
     L"Distance 1"},
    {"chamfer of another kind", Filter::Chamfers, 1.0, 0, Chamfer(7, 0.1, 0.1), false, 0, nullptr},
    {"two-direction extrusion over the limit", Filter::Extrudes, 1.0, 0, Extrude(true, 0, 0.4, 0, 0.7), false,
     0, nullptr},
    {"two-direction extrusion at the limit", Filter::Extrudes, 1.1, 0, Extrude(true, 0, 0.4, 0, 0.7), true, 1.1,
     L"Depth of both directions"},
    {"two-direction extrusion not blind", Filter::Extrudes, 5.0, 0, Extrude(true, 0, 0.4, 1, 0.7), false, 0,
     nullptr},
    {"extrusion to an offset", Filter::Extrudes, 0.2, 0, Extrude(false, 6, 0.2), true, 0.2, L"Depth"},
    {"extrusion through all", Filter::Extrudes, 0.2, 0, Extrude(false, 1, 0.2), false, 0, nullptr},
    {"profile-flagged extrusion under flag 1", Filter::Extrudes, 0.2, 1, Extrude(false, 0, 7.0, 0, 0, true),
     true, 7.0, L"Depth"},
    {"profile-flagged extrusion under flag 2", Filter::Extrudes, 0.2, 2, Extrude(false, 0, 7.0, 0, 0, true),
     false, 0, nullptr},
};

class SmallFeatureFilters : public SimplifyPartTest {
protected:
    // The filter over the one model the case makes; the records it built.
    void RunCase(const FilterCase& c) {
        // Declared first and therefore destroyed last, after the model array.
        nrResourceGuard resources; // as the driver holds it
        // The sizes must be there before the filter runs, since it turns the factor into a limit
        // with them. They are cleared again after the call, so no row works on the sizes of an
        // earlier one.
        work_->ComputeBodySizes();
        nrModelArray models;
        // The named feature has to exist in the open part. That is why both parts used here
        // contain Marker, the default name.
        models.Add(c.make(part_->FindFeatureByName(c.feature), part_));
        // Starts at a value other than 0, so a Filter value without a case below fails the check
        // instead of passing unnoticed.
        int result = -1;
        switch (c.filter) {
        case Filter::Holes: result = FilterSmallHoles(c.limit, &models, &records_, nullptr); break;
        case Filter::WizardHoles: result = FilterSmallWizardHoles(c.limit, &models, &records_, nullptr); break;
        case Filter::Fillets: result = FilterSmallFillets(c.limit, &models, &records_, nullptr); break;
        case Filter::VariableFillets:
            result = FilterSmallVariableFillets(c.limit, &models, &records_, nullptr);
            break;
        case Filter::Chamfers: result = FilterSmallChamfers(c.limit, &models, &records_, nullptr); break;
        case Filter::Extrudes:
            result = FilterSmallExtrudes(c.limit, c.extrusionFlag, &models, &records_, nullptr);
            break;
        }
        work_->ClearSizeMaps();
        EXPECT_EQ(result, 0);
        // Every kept model has its record, which now owns it for the test.
        ASSERT_EQ(models.GetSize(), records_.GetSize());
    }
};

TEST_F(SmallFeatureFilters, KeepOrRejectByTheirTestsWithValuesAndCaptions) {
    // Fillets whose lists only a host read fills; suppressed, so that no filter collects them.
    OpenCube({L"Marker"}, [](HsPartBuilder& p) {
        using HsFixtures::EdgeAt;
        using HsFixtures::VertexAt;
        p.Feature(L"Marker", L"Marker");
        // Its first entry under the limit is not its smallest.
        p.Feature(L"Multi", L"Fillet",
                  {{"Kind", LONG(0)},
                   {"Radius", 2.0},
                   {"MultiRadius", true},
                   {"Items", HsLocators{EdgeAt(0, 0, 5), EdgeAt(10, 0, 5), EdgeAt(10, 10, 5)}},
                   {"ItemRadii", std::vector<double>{2.0, 0.6, 0.3}}})
            .SuppressedIn(L"Default");
        // The entry equals the limit of 1.0 and must be rejected, whereas a fillet with a single
        // radius of 1.0 is kept.
        p.Feature(L"MultiAtLimit", L"Fillet",
                  {{"Kind", LONG(0)},
                   {"Radius", 1.0},
                   {"MultiRadius", true},
                   {"Items", HsLocators{EdgeAt(0, 0, 5)}},
                   {"ItemRadii", std::vector<double>{1.0}}})
            .SuppressedIn(L"Default");
        // Start and end radii of 5.0 are far over the limit of 1.0, so only the third list can
        // make this a candidate. The expected 0.3 is the second of EntryRadii; the numbers in
        // EntryValues are also under the limit but must not be reported.
        p.Feature(L"Setback", L"VarFillet",
                  {{"Items", HsLocators{EdgeAt(0, 0, 5)}},
                   {"Ends1", HsLocators{VertexAt(0, 0, 0)}},
                   {"Ends2", HsLocators{VertexAt(0, 0, 10)}},
                   {"Radii1", std::vector<double>{5.0}},
                   {"Radii2", std::vector<double>{5.0}},
                   {"EntryValues", std::vector<double>{0.5, 0.25}},
                   {"EntryRadii", std::vector<double>{5.0, 0.3}}})
            .SuppressedIn(L"Default");
        // The second item has no start end: its small end radius is never tested.
        p.Feature(L"ShortStart", L"VarFillet",
                  {{"Items", HsLocators{EdgeAt(0, 0, 5), EdgeAt(10, 0, 5)}},
                   {"Ends1", HsLocators{VertexAt(0, 0, 0)}},
                   {"Ends2", HsLocators{VertexAt(0, 0, 10), VertexAt(10, 0, 10)}},
                   {"Radii1", std::vector<double>{5.0, 5.0}},
                   {"Radii2", std::vector<double>{5.0, 0.2}}})
            .SuppressedIn(L"Default");
    });
    for (const FilterCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearResults();
        RunCase(c);
        // An ASSERT that fails inside RunCase leaves only RunCase, so the count is checked again
        // here before GetAt(0) is used.
        ASSERT_EQ(records_.GetSize(), c.candidate ? 1 : 0);
        if (!c.candidate) continue;
        // The comparison allows a few units in the last place, about 1e-15 near 2.0, so a value of
        // 2.0 + 5e-10 is still told apart from the limit of 2.0.
        EXPECT_DOUBLE_EQ(records_.GetAt(0)->GetValue(), c.value);
        EXPECT_DOUBLE_EQ(records_.GetAt(0)->GetLimit(), c.limit);
        EXPECT_STREQ(records_.GetAt(0)->GetCaption().GetString(), c.caption);
    }
}

TEST_F(SmallFeatureFilters, ABodyOfVolumeZeroLeavesALimitOfZero) {
    // No geometry: no body, an empty size map, every limit 0.0.
    Activate(fx_->OpenPart(L"C:\\s\\Empty.krvprt", [](HsPartBuilder& p) { p.Feature(L"Marker", L"Marker"); }));
    // The factor 5.0 yields a limit of 0.0 here. Holes of 0 and 1e-9 pass through the tolerance,
    // but the variable fillet's radius of 0 fails because 0 is not less than 0.
    const FilterCase cases[] = {
        {"hole of 1e-9", Filter::Holes, 5.0, 0, Hole(1e-9), true, 1e-9, L"Diameter"},
        {"hole of 0", Filter::Holes, 5.0, 0, Hole(0.0), true, 0.0, L"Diameter"},
        {"variable fillet of 0", Filter::VariableFillets, 5.0, 0, VarFillet({0.0}, {0.0}), false, 0, nullptr},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearResults();
        RunCase(c);
        ASSERT_EQ(records_.GetSize(), c.candidate ? 1 : 0);
        if (c.candidate) {
            // Compared with 0.0 and not with c.limit, which holds the factor 5.0.
            EXPECT_DOUBLE_EQ(records_.GetAt(0)->GetLimit(), 0.0);
        }
    }
}

TEST_F(SmallFeatureFilters, WithoutAPartNothingIsTested) {
    // In assembly mode without a component's part there is no work part.
    app_->SetAssemblyMode(true);
    nrModelArray models;
    // The missing work part is reported as 25 even though the model array is empty, so the filter
    // does not simply answer 0 for having nothing to do.
    EXPECT_EQ(FilterSmallHoles(1.0, &models, &records_, nullptr), 25);
    EXPECT_EQ(FilterSmallExtrudes(1.0, 1, &models, &records_, nullptr), 25);
    EXPECT_EQ(models.GetSize(), 0);
    // The checks above are EXPECTs, so a failure still reaches this line and the mode is put back.
    app_->SetAssemblyMode(false);
}

} // namespace
