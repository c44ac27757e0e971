// The fixture of the tests of rounds and bevels on parts of many holes: parts made with
// local steps and with every step on the whole shape, the block with its row of holes,
// studs and tools, and the notation of the random check for a part after the block.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "hostsim/EdgeFeatureParts.h"
#include "hostsim/HsFixture.h"
#include "hostsim/HsText.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/measure/HsBrepKeptBox.h"
#include "hostsim/rebuild/HsBrepNearest.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "support/AuditedHostTest.h"
#include "support/PartMeasures.h"

using HsFixtures::EdgeAt;

// A block 80 x 10 x 10; hole i (from 1) of diameter 1 through it at x = 10 i - 5, y 5.
inline constexpr double kBlockLength = 80.0, kBlockSide = 10.0, kHoleRadius = 0.5;

inline double HoleX(int i) {
    return 10.0 * i - 5.0;
}

// The block, or another of length x, width y and height z from the origin.
inline PartStep BlockStep(double x = kBlockLength, double y = kBlockSide, double z = kBlockSide) {
    return [=](HsPartBuilder& p) {
        p.Feature(L"Block", L"Boss", {{"Depth1", z}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(L"BlockSketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, 0, 0}, {0, 0, 1}));
                HsFixtures::Rectangle(s, 0, 0, x, y);
            });
    };
}

// A hole sketched on the plane z = top at (x, y): through for depth 0, else blind.
inline PartStep SketchHole(const std::wstring& name, double x, double y, double diameter, double depth, double top) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"SketchHole",
                  {{"Diameter", diameter}, {"Depth", depth > 0 ? depth : top}, {"EndCondition", LONG(depth <= 0)}})
            .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({x, y, top}, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(0, 0, diameter / 2));
            });
    };
}

inline PartStep HoleStep(const std::wstring& name, double x, double y) {
    return SketchHole(name, x, y, 2 * kHoleRadius, 0, kBlockSide);
}

// A stud of radius 1 and height 2 standing on the block's top at (x, y): an addition.
inline PartStep StudStep(const std::wstring& name, double x, double y) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"Boss", {{"Depth1", 2.0}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({x, y, kBlockSide}, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(0, 0, 1.0));
            });
    };
}

// A solid between heights z0 and z1 over a profile drawn in model x and y: a boss up
// from z0, or a cut down from z1.
inline PartStep Prism(const std::wstring& name, bool adds, double z0, double z1,
               const std::function<void(HsSketch&)>& profile) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, adds ? L"Boss" : L"Cut", {{"Depth1", z1 - z0}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, 0, adds ? z0 : z1}, {0, 0, 1}));
                profile(s);
            });
    };
}

inline PartStep BoxTool(const std::wstring& name, bool adds, double x0, double y0, double z0, double x1, double y1,
                 double z1) {
    return Prism(name, adds, z0, z1, [=](HsSketch& s) { HsFixtures::Rectangle(s, x0, y0, x1, y1); });
}

// A plate 24 x 20 x 4, the base of the parts in metres.
inline constexpr double kPlateTop = 4.0;
inline PartStep PlateStep() {
    return BoxTool(L"Plate", true, 0, 0, 0, 24, 20, kPlateTop);
}

// The four edges of a box's face at height z over (x0, y0 .. x1, y1), at their middles.
inline HsLocators BoxEdges(double x0, double y0, double x1, double y1, double z) {
    const double x = (x0 + x1) / 2, y = (y0 + y1) / 2;
    return {EdgeAt(x0, y, z), EdgeAt(x1, y, z), EdgeAt(x, y0, z), EdgeAt(x, y1, z)};
}

inline PartStep CylinderTool(const std::wstring& name, bool adds, double x, double y, double r, double z0, double z1) {
    return Prism(name, adds, z0, z1, [=](HsSketch& s) { s.AddCurve(HsFixtures::Circle(x, y, r)); });
}

inline PartStep Holes(int from, int to) {
    return [=](HsPartBuilder& p) {
        for (int i = from; i <= to; ++i)
            HoleStep(L"Hole" + std::to_wstring(i), HoleX(i), 5.0)(p);
    };
}

// A part after the block in the random check's notation (millimetres): "C(x,y rR zA..B)-"
// a cylinder along z, "B(x0,y0,z0 .. x1,y1,z1)+" a box, + adding and - removing, named
// T1, T2, ...; "Fillet(rR at x,y,z)" and "Chamfer(rR at x,y,z)" on the edge nearest the
// point, named Fillet1, Chamfer1, ...
inline std::vector<PartStep> Noted(const std::string& notation, const PartStep& block = BlockStep()) {
    std::vector<PartStep> steps{block};
    std::map<std::string, int> named;
    for (size_t at = 0, open; (open = notation.find('(', at)) != std::string::npos;) {
        const size_t close = notation.find(')', open);
        std::string kind = notation.substr(at, open - at);
        kind.erase(0, kind.find_first_not_of(' '));
        std::string inside = notation.substr(open + 1, close - open - 1);
        for (size_t dots; (dots = inside.find("..")) != std::string::npos;)
            inside.replace(dots, 2, " ");
        double v[6] = {};
        at = close + 1;
        if (kind == "C" || kind == "B") {
            const bool adds = notation[at++] == '+';
            const std::wstring name = L"T" + std::to_wstring(++named["T"]);
            if (kind == "C") {
                EXPECT_EQ(std::sscanf(inside.c_str(), "%lf,%lf r%lf z%lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4]), 5);
                steps.push_back(CylinderTool(name, adds, v[0], v[1], v[2], v[3], v[4]));
            } else {
                EXPECT_EQ(std::sscanf(inside.c_str(), "%lf,%lf,%lf %lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3], &v[4],
                                      &v[5]),
                          6);
                steps.push_back(BoxTool(name, adds, v[0], v[1], v[2], v[3], v[4], v[5]));
            }
            continue;
        }
        EXPECT_EQ(std::sscanf(inside.c_str(), "r%lf at %lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]), 4) << kind;
        const std::wstring name = std::wstring(kind.begin(), kind.end()) + std::to_wstring(++named[kind]);
        const HsLocators edge{EdgeAt(v[1], v[2], v[3])};
        steps.push_back(kind == "Fillet" ? FilletStep(name, v[0], edge) : ChamferStep(name, v[0], edge));
    }
    return steps;
}

// The top (or bottom) rim of hole i, at the end of its cylinder's seam.
inline HsLocator Rim(int i, bool top = true) {
    return EdgeAt(HoleX(i) + kHoleRadius, 5.0, top ? kBlockSide : 0.0);
}

// Everything compared between the two ways, at the part's tree position.
struct Answers : PartAnswers {
    long solids = 0, shells = 0;
    bool valid = false;
};

// What is known of a part without a second way to make it.
struct Figures {
    double volume = 0.0;
    long solids = 0, shells = 0;
    const wchar_t* after = nullptr; // the tree position they are of (the end)
    double within = 0.005;          // how near the volume is known
};

// Parts made with local steps and with every step on the whole shape, compared.
class LocalEdgeFeatures : public EdgeFeaturePartTest {
protected:
    static void ExpectFigures(HsDocument* part, const Figures& figures, const std::vector<std::wstring>& failing) {
        if (figures.after) part->SetRollback(kvTreeAfter, figures.after);
        const Answers a = Measure(part);
        // The host's measure of its body and the kernel's of the same shape.
        EXPECT_NEAR(a.volume, VolumeOf(Geometry(part).Shape()), 1e-9 * a.volume);
        part->SetRollback(kvTreeEnd, L"");
        EXPECT_NEAR(a.volume, figures.volume, figures.within);
        EXPECT_EQ(a.solids, figures.solids);
        EXPECT_EQ(a.shells, figures.shells);
        EXPECT_TRUE(a.valid);
        for (const auto& f : part->Features()) {
            const bool fails = std::count(failing.begin(), failing.end(), f->Name()) > 0;
            EXPECT_EQ(f->Status(), fails ? 1 : 0) << HsNarrow(f->Name());
        }
    }
    // Moves an extrusion's profile (sketched on a plane along z) along x, and rebuilds.
    static void MoveAlongX(HsDocument* part, const std::wstring& feature, double dx) {
        HsFeature* f = part->FindFeatureByName(feature);
        ASSERT_NE(f, nullptr);
        auto* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(f->SubFeatures().front()->SpecificObject()));
        ASSERT_NE(sketch, nullptr);
        HsXform moved = sketch->Transform();
        moved.t[0] -= dx;
        sketch->SetTransform(moved);
        part->Rebuild();
    }
    static Answers Measure(HsDocument* part) {
        Answers a;
        static_cast<PartAnswers&>(a) = PartAnswersOf(part);
        const TopoDS_Shape& shape = Geometry(part).Shape();
        a.solids = CountOf(shape, TopAbs_SOLID);
        a.shells = CountOf(shape, TopAbs_SHELL);
        a.valid = shape.IsNull() || BRepCheck_Analyzer(shape).IsValid();
        return a;
    }
    static void ExpectSameShape(const Answers& a, const Answers& b) {
        EXPECT_NEAR(a.volume, b.volume, 1e-9 * std::fabs(b.volume));
        EXPECT_EQ(a.faces, b.faces);
        EXPECT_EQ(a.solids, b.solids);
        EXPECT_EQ(a.shells, b.shells);
        EXPECT_EQ(a.valid, b.valid);
        EXPECT_EQ(a.faceCounts, b.faceCounts);
    }
    // Commits a new value through the feature's definition, as a list's modify does.
    static void Change(HsDocument* part, const std::wstring& feature, const char* key, double value) {
        HsFeature* f = part->FindFeatureByName(feature);
        IDispatch* definition = nullptr;
        ASSERT_EQ(f->GetDefinition(&definition), S_OK);
        HsFeatureDefinition::From(definition)->Values().Set(key, value);
        VARIANT_BOOL done = 0;
        f->ApplyDefinition(definition, static_cast<IKvModelDoc*>(part), nullptr, &done);
        definition->Release();
        EXPECT_TRUE(done);
    }
    // Commits the value in both parts, the local one's counters counting from it, and
    // expects the two to answer alike after it.
    static void ChangeBoth(HsDocument* local, HsDocument* whole, const std::wstring& feature, const char* key,
                           double value) {
        Geometry(local).ResetCounters();
        for (HsDocument* part : {local, whole})
            Change(part, feature, key, value);
        const Answers a = Measure(local), b = Measure(whole);
        ExpectSameShape(a, b);
        EXPECT_EQ(a.statuses, b.statuses);
    }
    // The two parts answer alike at the end and with the tree rolled back before
    // each feature.
    static void ExpectAlike(HsDocument* local, HsDocument* whole) {
        std::vector<std::wstring> positions{L""};
        for (const auto& f : whole->Features())
            positions.push_back(f->Name());
        for (const std::wstring& position : positions) {
            SCOPED_TRACE(HsNarrow(position.empty() ? L"(end)" : position));
            for (HsDocument* part : {local, whole})
                part->SetRollback(position.empty() ? kvTreeEnd : kvTreeBefore, position);
            const Answers a = Measure(local), b = Measure(whole);
            ExpectSameShape(a, b);
            EXPECT_EQ(a.statuses, b.statuses);
            for (const auto& [name, area] : b.faceAreas)
                EXPECT_NEAR(a.faceAreas.at(name), area, 1e-9 + 1e-9 * area) << HsNarrow(name);
        }
        for (HsDocument* part : {local, whole})
            part->SetRollback(kvTreeEnd, L"");
    }
};

// A 2 x 2 x 2 stud standing on the block's top, centred at (x, y).
inline PartStep SquareStud(const std::wstring& name, double x, double y) {
    return BoxTool(name, true, x - 1, y - 1, kBlockSide, x + 1, y + 1, kBlockSide + 2);
}

// A 0.3 round of the four top edges of the stud at (x, y).
inline PartStep TopRound(const std::wstring& name, double x, double y) {
    const double z = kBlockSide + 2;
    return FilletStep(name, 0.3, {EdgeAt(x + 1, y, z), EdgeAt(x - 1, y, z), EdgeAt(x, y + 1, z), EdgeAt(x, y - 1, z)});
}
