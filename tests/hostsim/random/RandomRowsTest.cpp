// Rows of additions and removals made at random (some of their tools varied off the
// grid: equal to a tool before them or to the body, stacked inside one), made by the
// host in one operation (HsRowAll, and HsCutAll for rows of removals) against the
// kernel's Boolean of each tool in turn: validity, volume, solids, shells, faces, the
// faces each tool owns, and the mass after each tool against the kernel's measure of
// the shape after it. A case whose kernel steps fail, or make an invalid shape, or lose
// or keep material, holds the host to the exact measure of the row instead (its volume
// and the volume after each tool), and is counted as held to it. Where the steps
// disagree with the kernel's own measure, the host is held to the exact volume (and its
// area to within the band the kernel's grown tolerances leave, where its faces lie off); where
// they differ from the kernel's one cut of removals that meet only in the faces along a
// line of touch, the host is held to that cut; where they keep apart solids that share a
// patch of face, the host is held to the exact volume and area and to their solids counted
// by what shares area; where their count of solids is not the exact one (PrismSolids.h), to
// the exact measure and that count; where they keep two faces of a solid on one patch (a
// wall of no thickness), to the exact volume and area, none of the host's faces sharing a
// patch; where a cylinder's seam lies along a line of touch, to the steps with the seams
// turned; each is counted by its reason. A failure is told with its seed and the smallest
// row that still fails so.
//
// KV_RANDOM_ROWS sets the number of cases (the run's other settings: RandomCheck).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>

#include "KernelStepsTurned.h"
#include "PrismArea.h"
#include "PrismSolids.h"
#include "RandomFoundRows.h"
#include "RandomTools.h"
#include "SharedPatches.h"
#include "com/kvcom.h"
#include "hostsim/HsText.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "support/AuditedHostTest.h"

namespace {

constexpr double kMetres = 0.001;

std::string RowNotation(const RowCase& c, const std::vector<RandomTool>& tools) {
    std::ostringstream s;
    s << "on " << c.base.Notation().substr(0, c.base.Notation().size() - 1) << ":";
    for (const RandomTool& t : tools)
        s << ' ' << t.Notation();
    return s.str();
}

// A coordinate across [lo, hi], often one of the marks (a face of the body or of
// another tool) or half a millimetre off one.
double Coordinate(RandomSource& r, double lo, double hi, const std::vector<double>& marks) {
    if (!marks.empty() && r.Chance(0.45)) {
        // The mark drawn first, in a statement of its own: the order of an operator's
        // operands is the compiler's, and a case must not depend on which built it.
        const double mark = r.Pick(marks);
        return mark + (r.Chance(0.2) ? 0.5 * (r.Below(3) - 1) : 0.0);
    }
    return r.Grid(lo, hi);
}

// A tool about the region [x0, x1] x [y0, y1] of a body 10 high, its faces often on the
// body's or on those of the tools before it, a cylinder often tangent to them.
RandomTool Tool(RandomSource& r, double x0, double x1, double y0, double y1,
                const std::vector<RandomTool>& before, bool adds) {
    std::vector<double> xs{x0, x1}, ys{y0, y1}, zs{-10, -1, 0, 2, 3, 5, 7, 8, 10, 12, 13, 20};
    for (const RandomTool& t : before) {
        if (t.box) {
            xs.insert(xs.end(), {t.v[0], t.v[3]}), ys.insert(ys.end(), {t.v[1], t.v[4]});
            zs.insert(zs.end(), {t.v[2], t.v[5]});
        } else {
            xs.insert(xs.end(), {t.v[0] - t.v[2], t.v[0] + t.v[2]}),
                ys.insert(ys.end(), {t.v[1] - t.v[2], t.v[1] + t.v[2]});
            zs.insert(zs.end(), {t.v[3], t.v[4]});
        }
    }
    double z0 = r.Pick(zs), z1 = r.Pick(zs);
    if (r.Chance(0.3)) z0 = r.Grid(-2, 12);
    if (z1 < z0) std::swap(z0, z1);
    if (z1 - z0 < 0.5) z1 = z0 + r.Grid(0.5, 6);
    if (r.Chance(0.5)) {
        double a = Coordinate(r, x0 - 4, x1 + 2, xs), b = Coordinate(r, y0 - 4, y1 + 2, ys);
        double a1 = r.Chance(0.3) ? Coordinate(r, x0 - 2, x1 + 4, xs) : a + r.Grid(0.5, 8);
        double b1 = r.Chance(0.3) ? Coordinate(r, y0 - 2, y1 + 4, ys) : b + r.Grid(0.5, 8);
        if (a1 < a) std::swap(a, a1);
        if (b1 < b) std::swap(b, b1);
        if (a1 - a < 0.5) a1 = a + 0.5;
        if (b1 - b < 0.5) b1 = b + 0.5;
        return RandomTool::Box(a, b, z0, a1, b1, z1, adds);
    }
    const double radius = r.Pick(std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3, 4, 5});
    double x = r.Grid(x0 - 3, x1 + 3), y = r.Grid(y0 - 3, y1 + 3);
    // Tangent to a face of the body or of a tool before (outside or inside it).
    if (r.Chance(0.4)) {
        const double side = r.Chance(0.5) ? radius : -radius;
        if (r.Chance(0.5))
            x = r.Pick(xs) + side;
        else
            y = r.Pick(ys) + side;
    }
    return RandomTool::Cylinder(x, y, radius, z0, z1, adds);
}

// The tool's box: x0, y0, z0, x1, y1, z1.
std::vector<double> Extent(const RandomTool& t) {
    if (t.box) return {t.v, t.v + 6};
    return {t.v[0] - t.v[2], t.v[1] - t.v[2], t.v[3], t.v[0] + t.v[2], t.v[1] + t.v[2], t.v[4]};
}

bool BoxesMeet(const RandomTool& a, const RandomTool& b) {
    const std::vector<double> p = Extent(a), q = Extent(b);
    for (int i = 0; i < 3; ++i)
        if (p[size_t(i) + 3] < q[size_t(i)] || q[size_t(i) + 3] < p[size_t(i)]) return false;
    return true;
}

// Removals that meet a removal before them, with additions between them, most of those
// on the other side of the plate: the additions apart from the removals may be made
// before or after them, and the removals must still be cut as they meet.
RowCase MeetingRow(RandomSource& r, const RandomTool& plate) {
    RowCase c{"meeting", plate, {}};
    std::vector<RandomTool> removals;
    for (int n = 2 + r.Below(3); n > 0; --n) {
        RandomTool removal = Tool(r, 0, 30, 0, 20, c.tools, false);
        if (!removals.empty()) {
            const RandomTool other = r.Pick(removals);
            const std::vector<double> e = Extent(other);
            for (int tries = 0; tries < 8; ++tries) {
                removal = Tool(r, e[0], e[3], e[1], e[4], {other}, false);
                if (BoxesMeet(removal, other)) break;
            }
        }
        removals.push_back(removal);
        c.tools.push_back(removal);
        if (n == 1) break;
        const bool left = Extent(removal)[0] > 15;
        for (int k = 1 + r.Below(2); k > 0; --k)
            c.tools.push_back(r.Chance(0.7) ? Tool(r, left ? 0 : 20, left ? 10 : 30, 0, 20, {}, true)
                                            : Tool(r, 0, 30, 0, 20, c.tools, true));
    }
    return c;
}

// Short rows of either kind, rows of one kind, long bars with a tool in each cell of
// 10 mm, some reaching into the next cell, and removals that meet with additions
// between them.
RowCase MakeRow(uint64_t seed, int index) {
    RandomSource r(seed);
    const RandomTool plate = RandomTool::Box(0, 0, 0, 30, 20, 10, true);
    switch (index % 6) {
    case 5:
        return MeetingRow(r, plate);
    case 0:
    case 1: {
        RowCase c{"short", plate, {}};
        for (int n = 1 + r.Below(4); n > 0; --n)
            c.tools.push_back(Tool(r, 0, 30, 0, 20, c.tools, r.Chance(0.5)));
        return c;
    }
    case 2:
    case 3: {
        RowCase c{"one kind", plate, {}};
        const bool adds = index % 5 == 3 && r.Chance(0.5);
        for (int n = 2 + r.Below(5); n > 0; --n)
            c.tools.push_back(Tool(r, 0, 30, 0, 20, c.tools, adds));
        return c;
    }
    default: {
        const int cells = 6 + r.Below(20);
        RowCase c{"long", RandomTool::Box(0, 0, 0, 10.0 * cells, 10, 10, true), {}};
        for (int i = 0; i < cells; ++i) {
            std::vector<RandomTool> near;
            if (!c.tools.empty()) near.push_back(c.tools.back());
            RandomTool t = Tool(r, 10.0 * i + 1, 10.0 * i + 9, 1, 9, near, r.Chance(0.4));
            // Most stay in their cell; some reach into the next.
            if (!r.Chance(0.15)) {
                if (t.box) {
                    t.v[0] = std::max(t.v[0], 10.0 * i + 0.5), t.v[3] = std::min(t.v[3], 10.0 * i + 9.5);
                    if (t.v[3] <= t.v[0]) t.v[3] = t.v[0] + 0.5;
                } else {
                    t.v[2] = std::min(t.v[2], 3.0), t.v[0] = 10.0 * i + 5 + 0.5 * r.Below(5) - 1;
                }
            }
            c.tools.push_back(t);
        }
        return c;
    }
    }
}

// A row of MakeRow's, half of them with some tools varied (Variant): equal to a tool
// before them or to the body, stacked inside one, moved off the grid. The variants draw
// from a stream of their own, so the row's other tools stay as MakeRow made them.
RowCase VariedRow(uint64_t seed, int index) {
    RowCase c = MakeRow(seed, index);
    RandomSource r(seed ^ 0x7661726965640000ull);
    if (!r.Chance(0.5)) return c;
    std::vector<RandomTool> before{c.base};
    std::vector<RandomTool> tools;
    for (RandomTool t : c.tools) {
        if (r.Chance(0.4)) t = Variant(r, t, before), c.varied = true;
        before.push_back(t);
        tools.push_back(t);
        // A stud inside an addition, its top in the addition's: the faces they share.
        if (t.adds && r.Chance(0.15))
            tools.push_back(Within(t, r.Pick(std::vector<double>{0.05, 0.5}), true, true)), c.varied = true;
    }
    c.tools = std::move(tools);
    return c;
}

double SizeOf(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    return box.IsVoid() ? 1.0 : std::sqrt(box.SquareExtent());
}

// The made shape against the kernel's: the first quantity that differs.
RandomOutcome CompareShapes(const HsBrepShape& made, const HsBrepShape& kernel) {
    if (!BRepCheck_Analyzer(made.shape).IsValid())
        return RandomOutcome::Failed("valid", "the host's shape is invalid");
    const double v = VolumeOf(made.shape), k = VolumeOf(kernel.shape);
    if (std::fabs(v - k) > 1e-7 * std::fabs(k) + 1e-15)
        return RandomOutcome::Failed("volume", Differs("volume", v, k));
    for (auto [type, name] :
         {std::pair{TopAbs_SOLID, "solids"}, {TopAbs_SHELL, "shells"}, {TopAbs_FACE, "faces"}}) {
        const int a = CountOf(made.shape, type), b = CountOf(kernel.shape, type);
        if (a == b) continue;
        RandomOutcome o = RandomOutcome::Failed(name, Differs(name, a, b));
        o.host = a, o.kernel = b;
        return o;
    }
    std::map<std::wstring, int> owned, ownedByKernel;
    for (const auto& face : made.features)
        ++owned[face.second];
    for (const auto& face : kernel.features)
        ++ownedByKernel[face.second];
    if (owned != ownedByKernel) {
        std::ostringstream s;
        for (const auto& [name, n] : ownedByKernel)
            if (owned[name] != n) s << HsNarrow(name) << ": host " << owned[name] << ", kernel " << n << "; ";
        for (const auto& [name, n] : owned)
            if (!ownedByKernel.count(name)) s << HsNarrow(name) << ": host " << n << ", kernel 0; ";
        return RandomOutcome::Failed("owned faces", s.str());
    }
    return {};
}

// Whether a shell of the shape that bounds a void touches another of its shells: no
// material lies between them, so the void is part of what the tools took away.
bool VoidWithoutWall(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> shells;
    for (TopExp_Explorer s(shape, TopAbs_SHELL); s.More(); s.Next())
        shells.push_back(s.Current());
    for (const TopoDS_Shape& shell : shells) {
        if (VolumeOf(BRepBuilderAPI_MakeSolid(TopoDS::Shell(shell)).Solid()) >= 0) continue;
        for (const TopoDS_Shape& other : shells)
            if (!other.IsSame(shell) &&
                BRepExtrema_DistShapeShape(shell, other).Value() < Precision::Confusion())
                return true;
    }
    return false;
}

// Whether each kernel step keeps the balance of the kernel's own measure: a removal
// takes what it shares with the shape, an addition adds what it does not share.
bool KernelStepsBalance(const KernelSteps& steps, const std::vector<TopoDS_Shape>& tools,
                        const std::vector<RandomTool>& specs) {
    const double scale = VolumeOf(steps.after.front());
    for (size_t k = 0; k < tools.size(); ++k) {
        if (!BRepCheck_Analyzer(steps.after[k + 1]).IsValid()) return false;
        try {
            BRepAlgoAPI_Common common(steps.after[k], tools[k]);
            if (!common.IsDone() || common.HasErrors()) return false;
            const double shared = VolumeOf(common.Shape());
            const double expected =
                VolumeOf(steps.after[k]) + (specs[k].adds ? VolumeOf(tools[k]) - shared : -shared);
            if (std::fabs(VolumeOf(steps.after[k + 1]) - expected) > 1e-7 * scale) return false;
        } catch (const Standard_Failure&) {
            return false;
        }
    }
    return true;
}

// Whether the shape's volume is `exact` within `tolerance`: by the kernel's quick measure, or,
// where its faces leave a gap within tolerance, so that measure rests on the point it is taken
// about, by the host's, which closes the gaps. A removal's outline on a face ending a hair
// (5e-4 mm) from another's (a hole's chord on the side beside a box cut flush on its top)
// merges that short edge into a vertex in metres: the face's wire stays open, and the kernel
// reads the shape 8e-3 mm^3 short about its own point, exact about a point in that face's
// plane. Edges whose tolerance grew far past the least leave the shape itself in doubt all
// along them: there the kernel's measure stands. A vertex's grown tolerance leaves no more in
// doubt than its ball (`VolumeInVertexTolerances`): a boss tangent to the back 0.05 mm beside
// a hole's chord on it, whose fuse merges the chord's end into a vertex reaching the line of
// touch (0.051 mm), its edges within 3.6e-4 mm, and the kernel reads the bar 0.055 mm^3 short
// about the mean of its vertices far along it.
bool VolumeWithin(const TopoDS_Shape& shape, double exact, double tolerance) {
    if (std::fabs(VolumeOf(shape) - exact) <= tolerance) return true;
    double measured[12] = {};
    return BRep_Tool::MaxTolerance(shape, TopAbs_EDGE) <= 10 * Precision::Confusion() &&
           OpenByItsFaces(shape, 1e-8 * std::fabs(exact)) && HostMassOf(shape, measured) &&
           std::fabs(measured[3] - exact) + VolumeInVertexTolerances(shape) <= tolerance;
}

// The volume after each tool as the row's pieces tell it against the exact measure of
// the first tools: empty when all agree, else the first that differs.
std::string ExactVolumesDiffer(const RowCase& c, const std::vector<RandomTool>& specs, HsRowMass& mass,
                               double tolerance) {
    for (size_t k = 0; k <= specs.size(); ++k) {
        const std::vector<RandomTool> first(specs.begin(), specs.begin() + long(k));
        const double exact = PrismVolume::Of(c.base, first) * kMetres * kMetres * kMetres;
        double values[12] = {};
        const bool told = mass.At(k, values);
        if (told ? std::fabs(values[3] - exact) <= tolerance : exact <= tolerance) continue;
        std::ostringstream s;
        s.precision(10);
        s << "volume after " << k << " tools: host ";
        if (told)
            s << values[3];
        else
            s << "untold";
        s << ", exact " << exact;
        return s.str();
    }
    return "";
}

// The row's tools as the host orders them: an addition and a removal whose boxes do not
// meet commute, so each tool joins the run of its kind unless a tool before it not yet in a
// run meets it.
std::vector<std::vector<size_t>> HostRuns(const std::vector<RandomTool>& specs) {
    const size_t n = specs.size();
    std::vector<bool> placed(n, false);
    std::vector<std::vector<size_t>> runs;
    for (size_t first = 0; first < n;) {
        const bool adds = specs[first].adds;
        std::vector<size_t>& run = runs.emplace_back();
        for (size_t j = first; j < n; ++j) {
            if (placed[j] || specs[j].adds != adds) continue;
            bool free = true;
            for (size_t i = first; i < j && free; ++i)
                free = placed[i] || !BoxesMeet(specs[i], specs[j]);
            if (!free) continue;
            placed[j] = true;
            run.push_back(j);
        }
        while (first < n && placed[first])
            ++first;
    }
    return runs;
}

// The kernel's Booleans of the row as the host orders them (HostRuns): a run of removals
// is cut at once, each addition fused on its own. False when the kernel cannot.
bool KernelRuns(const TopoDS_Shape& base, const std::vector<TopoDS_Shape>& tools, const std::vector<RandomTool>& specs,
                const std::vector<std::wstring>& names, HsBrepShape* made) {
    HsBrepHistory history(base, L"Base");
    try {
        for (const std::vector<size_t>& run : HostRuns(specs)) {
            const bool adds = specs[run.front()].adds;
            for (size_t j : run) {
                if (!adds) break;
                BRepAlgoAPI_Fuse fuse(history.Result().shape, tools[j]);
                if (!fuse.IsDone() || fuse.HasErrors()) return false;
                history.Apply(fuse, names[j]);
            }
            if (!adds) {
                TopTools_ListOfShape arguments, cutters;
                std::vector<HsBrepHistory::Tool> named;
                arguments.Append(history.Result().shape);
                for (size_t j : run) {
                    cutters.Append(tools[j]);
                    named.push_back({tools[j], &names[j]});
                }
                BRepAlgoAPI_Cut cut;
                cut.SetArguments(arguments);
                cut.SetTools(cutters);
                cut.Build();
                if (!cut.IsDone() || cut.HasErrors()) return false;
                history.Apply(cut, names[run.back()], named);
            }
        }
    } catch (const Standard_Failure&) {
        return false;
    }
    *made = history.Result();
    return true;
}

// The row's tools applied by the kernel's steps one at a time in the host's order
// (HostRuns); false where a step fails.
bool ApplyInRuns(KernelSteps& steps, const std::vector<TopoDS_Shape>& tools, const std::vector<RandomTool>& specs,
                 const std::vector<std::wstring>& names) {
    for (const std::vector<size_t>& run : HostRuns(specs))
        for (size_t j : run)
            if (!steps.Apply(tools[j], specs[j].adds, names[j])) return false;
    return true;
}

// The row's tools applied by the kernel's steps with each fuse taken, of the body as it is
// and with its faces in reverse order, as the one that parts more faces
// (KernelSteps::fusesParting); false where a step fails. Where an addition's face lies on a
// face of the body near a line of touch, the kernel's fuse parts that face along the
// addition's boundary or keeps it whole by the order of the body's faces alone; the host
// parts it.
bool ApplyParting(KernelSteps& steps, const std::vector<TopoDS_Shape>& tools,
                  const std::vector<RandomTool>& specs, const std::vector<std::wstring>& names) {
    steps.fusesParting = true;
    for (size_t i = 0; i < specs.size(); ++i)
        if (!steps.Apply(tools[i], specs[i].adds, names[i])) return false;
    return true;
}

const char* WayName(HsCutWay way) {
    switch (way) {
    case HsCutWay::FacesInGroups:
        return "FacesInGroups";
    case HsCutWay::Faces:
        return "Faces";
    case HsCutWay::Pieces:
        return "Pieces";
    case HsCutWay::Kernel:
        return "Kernel";
    case HsCutWay::OneByOne:
        return "Steps";
    }
    return "?";
}

// Why each way was refused, in the order tried.
std::string RefusedWays(const HsFallBacks& tried) {
    std::string told;
    for (const HsRefusedWay& r : tried)
        told += std::string(told.empty() ? "" : "; ") + r.way + ": " + r.reason + " (tool " + std::to_string(r.tool) + ")";
    return told;
}


RandomOutcome CheckRow(const RowCase& c, const std::vector<RandomTool>& specs) {
    const TopoDS_Shape base = c.base.Shape(kMetres);
    std::vector<std::wstring> names;
    std::vector<TopoDS_Shape> tools;
    for (size_t i = 0; i < specs.size(); ++i) {
        names.push_back(L"T" + std::to_wstring(i + 1));
        tools.push_back(specs[i].Shape(kMetres));
    }
    // Where the kernel's steps fail, make an invalid shape or lose or keep material they
    // should not, the host is held to the exact measure of the row beside them: its
    // volume, and the volume after each tool.
    const double exact = PrismVolume::Of(c.base, specs) * kMetres * kMetres * kMetres;
    const double tolerance = 1e-6 * VolumeOf(base);
    // The kernel's steps change the solids they are handed where their Booleans meet them
    // (a curve on another tool's surface put on an edge), so they are made of solids of their
    // own: the host's row is made of the tools as a part holds them, that no step touched.
    KernelSteps steps(c.base.Shape(kMetres), L"Base");
    const char* kernelFault = nullptr;
    bool kernelStepFailed = false;
    for (size_t i = 0; i < specs.size() && !kernelFault; ++i)
        if (!steps.Apply(specs[i].Shape(kMetres), specs[i].adds, names[i]))
            kernelFault = "a kernel step failed", kernelStepFailed = true;
    if (!kernelFault && !BRepCheck_Analyzer(steps.history.Result().shape).IsValid())
        kernelFault = "the kernel's steps make an invalid shape";
    if (!kernelFault && !VolumeWithin(steps.history.Result().shape, exact, tolerance))
        kernelFault = "the kernel's steps lose or keep material";
    bool kernelWrong = kernelFault != nullptr;
    const auto againstExact = [&](const TopoDS_Shape& made, const std::string& what, HsCutWay way) {
        if (VolumeWithin(made, exact, tolerance)) return RandomOutcome::HeldToExact(kernelFault);
        const double v = VolumeOf(made);
        std::ostringstream told;
        told.precision(10);
        told << "volume: host " << v << ", exact " << exact << ", the kernel's steps "
             << VolumeOf(steps.history.Result().shape);
        RandomOutcome o = RandomOutcome::Failed(what + "volume against the exact measure", told.str());
        o.way = WayName(way);
        return o;
    };

    HsBrepShape hostRow; // the row as the host made it, once it did
    const TopoDS_Shape& hostShape = hostRow.shape;
    // The host's row against the kernel's steps: its shape, and the mass after each tool.
    const auto compare = [&]() -> RandomOutcome {
        std::vector<HsRowTool> row;
        for (size_t i = 0; i < specs.size(); ++i)
            row.push_back({tools[i], specs[i].adds, &names[i]});
        HsBrepHistory history(base, L"Base");
        HsCutWay way = HsCutWay::Kernel;
        std::shared_ptr<HsRowMass> mass;
        HsFallBacks tried;
        try {
            if (!HsRowAll(history, row, &mass, &way, nullptr, &tried)) {
                // A row refused gives no shape to hold to the exact value: where a kernel
                // step fails too there is nothing to hold it to; where the kernel's steps
                // make a wrong shape, refusing the row (failing its features) is what the
                // host is held to.
                if (kernelStepFailed)
                    return RandomOutcome::Skipped(std::string(kernelFault) + ", and the host refuses the row");
                if (kernelWrong)
                    return RandomOutcome::HeldToExact(std::string(kernelFault) + "; the host refuses the row");
                return RandomOutcome::Failed("row refused", RefusedWays(tried));
            }
        } catch (const Standard_Failure&) {
            return RandomOutcome::Failed("row refused", "the kernel threw");
        }
        hostRow = history.Result();
        RandomOutcome o = kernelWrong ? againstExact(history.Result().shape, "", way)
                                      : CompareShapes(history.Result(), steps.history.Result());
        o.way = WayName(way);
        if (o.kind == RandomOutcome::Fail) {
            o.detail += " (way " + o.way + "; exact volume " + std::to_string(exact * 1e9) + " mm3)";
            return o;
        }
        const RandomOutcome made = o;
        // A row of removals through the cut of all its tools too.
        bool removals = true;
        for (const RandomTool& t : specs)
            removals = removals && !t.adds;
        if (removals) {
            std::vector<HsBrepHistory::Tool> cutters;
            for (size_t i = 0; i < specs.size(); ++i)
                cutters.push_back({tools[i], &names[i]});
            HsBrepHistory cut(base, L"Base");
            HsCutWay cutWay = HsCutWay::Kernel;
            try {
                if (!HsCutAll(cut, cutters, &cutWay)) return RandomOutcome::Failed("cut refused", "");
            } catch (const Standard_Failure&) {
                return RandomOutcome::Failed("cut refused", "the kernel threw");
            }
            if (kernelWrong) {
                const RandomOutcome cutExact = againstExact(cut.Result().shape, "cut ", cutWay);
                if (cutExact.kind == RandomOutcome::Fail) return cutExact;
            }
            o = kernelWrong ? RandomOutcome{} : CompareShapes(cut.Result(), steps.history.Result());
            o.way = WayName(cutWay);
            if (o.kind == RandomOutcome::Fail) {
                o.what = "cut " + o.what;
                o.detail += " (way " + o.way + ")";
                return o;
            }
        }
        if (kernelWrong) {
            const std::string differs = mass ? ExactVolumesDiffer(c, specs, *mass, tolerance) : "";
            if (differs.empty()) return made;
            RandomOutcome o = RandomOutcome::Failed("mass volume against the exact measure", differs);
            o.way = WayName(way);
            return o;
        }
        const double size = SizeOf(base);
        // Where the kernel's measure of its own steps is off, the exact measure of the row
        // decides, and the host is held to it.
        const char* measureOff = nullptr;
        // The mass after each tool as the row's pieces tell it, or of the made shape.
        for (size_t k = 0; k <= specs.size(); ++k) {
            if (!mass && k < specs.size()) continue;
            const bool empty = CountOf(steps.after[k], TopAbs_SOLID) == 0;
            double values[12] = {};
            const bool told = mass ? mass->At(k, values) : HostMassOf(history.Result().shape, values);
            std::ostringstream at;
            at << "mass after " << k << " tools" << (mass ? " (row)" : " (body)") << ", way " << WayName(way);
            if (empty) {
                if (!told) continue;
                o = RandomOutcome::Failed("mass of nothing", at.str() + ": told of an empty shape");
            } else if (!told) {
                o = RandomOutcome::Failed("mass untold", at.str());
            } else {
                const std::vector<double> kernel = KernelMassOf(steps.after[k]);
                const std::string differs = MassDifference(values, kernel, size);
                if (differs.empty()) continue;
                std::vector<double> exact = PrismVolume::Moments(
                    c.base, std::vector<RandomTool>(specs.begin(), specs.begin() + long(k)), kMetres);
                // The area integrated as the volume is: the kernel's in metres merges a face's
                // piece finer than its tolerance (the chord where a cylinder meets a plane a
                // hair off its axis) into its neighbour.
                exact[4] = PrismArea::Of(c.base, std::vector<RandomTool>(specs.begin(), specs.begin() + long(k))) *
                           kMetres * kMetres;
                const bool wallOfNone = VoidWithoutWall(steps.after[k]);
                if (MassDifference(values, exact, size).empty()) {
                    measureOff = wallOfNone ? "the kernel's steps keep a wall of no thickness, whose faces its area counts"
                                            : "the kernel's measure of its steps differs from the exact one";
                    continue;
                }
                // The faces the kernel made, off the exact ones within the tolerance it grew:
                // their area is held only to that band, the rest to the exact measure.
                const TopoDS_Shape& faces = mass ? steps.after[k] : history.Result().shape;
                if (std::fabs(values[4] - exact[4]) <= AreaWithinGrownTolerances(faces)) {
                    exact[4] = values[4];
                    if (MassDifference(values, exact, size).empty()) {
                        measureOff = "the kernel's faces lie off the exact ones within the tolerance it grew";
                        continue;
                    }
                }
                if (OpenStepsHoldTheHost(steps.after[k], values, exact[3], size)) {
                    measureOff = "the faces of the kernel's steps leave a gap, where their volume rests on the "
                                 "point it is taken about; held to the host's measure of them";
                    continue;
                }
                o = RandomOutcome::Failed("mass", at.str() + ": " + differs);
            }
            o.way = WayName(way);
            return o;
        }
        return measureOff ? RandomOutcome::HeldToExact(measureOff) : RandomOutcome{};
    };
    RandomOutcome found = compare();
    // Where the kernel's steps cannot be held against the host's shape, its volume still
    // can be held against the exact one.
    const auto heldOr = [&](const char* why) {
        kernelFault = why;
        if (hostShape.IsNull()) return found;
        const RandomOutcome o = againstExact(hostShape, "", HsCutWay::Kernel);
        if (o.kind != RandomOutcome::Fail) return o;
        RandomOutcome failed = found;
        failed.detail += "; " + o.detail;
        return failed;
    };
    if (found.kind == RandomOutcome::Fail && !kernelWrong && !KernelStepsBalance(steps, tools, specs))
        return heldOr("the kernel's steps disagree with its own measure");
    // Both near the exact volume (walls a hair thick), the kernel's steps the further.
    if (found.kind == RandomOutcome::Fail && found.what == "volume" && !hostShape.IsNull() &&
        std::fabs(VolumeOf(hostShape) - exact) < std::fabs(VolumeOf(steps.history.Result().shape) - exact))
        return heldOr("the kernel's steps are further from the exact volume than the host's");
    if (found.kind == RandomOutcome::Fail && found.what == "shells" && found.host < found.kernel &&
        VoidWithoutWall(steps.history.Result().shape))
        return heldOr("the kernel's steps leave a void with no wall between it and a face");
    // Where the kernel's steps cannot be the reference at all, the exact measure of the row's
    // prisms decides what the host holds: its shape and the mass after each tool the exact
    // volume, the shape's area by the host's measure the exact area.
    const auto heldToExact = [&](const char* why) {
        kernelFault = why;
        kernelWrong = true;
        const RandomOutcome held = compare();
        if (held.kind == RandomOutcome::Fail) return held;
        double values[12] = {};
        const double area = PrismArea::Of(c.base, specs) * kMetres * kMetres;
        if (HostMassOf(hostShape, values) && std::fabs(values[4] - area) <= 1e-6 * area) return held;
        std::ostringstream told;
        told.precision(10);
        told << "area: host " << values[4] << ", exact " << area;
        return RandomOutcome::Failed("area against the exact measure", told.str());
    };
    // The kernel's fuse may keep an addition a solid apart from one it shares a patch of face
    // with (a box on the top of a post tangent to the block's side, which its fuse with the
    // post alone makes one): its solids, counted by what shares area, are fewer. The host is
    // held to the exact measure and to that count, none of its own solids sharing a patch.
    if (found.kind == RandomOutcome::Fail && found.what == "solids" && !kernelWrong && !hostShape.IsNull()) {
        const int joined = SolidsBySharedArea(steps.history.Result().shape);
        if (joined >= 0 && joined < found.kernel) {
            const RandomOutcome held = heldToExact("the kernel's steps keep apart solids that share a patch of face");
            if (held.kind == RandomOutcome::Fail) return held;
            const int solids = CountOf(hostShape, TopAbs_SOLID), hostJoined = SolidsBySharedArea(hostShape);
            if (solids == joined && hostJoined == solids) return held;
            std::ostringstream told;
            told << "host " << solids << " (" << hostJoined << " by what shares area), the kernel's steps "
                 << found.kernel << " (" << joined << " by what shares area)";
            return RandomOutcome::Failed("solids by what shares area", told.str());
        }
    }
    // The kernel's steps may keep a void a later removal opens as a solid of its own (a shell
    // facing inward, a face over the opening closing the solid beside it): where their count of
    // solids is not the exact one, counted on its own, the host is held to the exact measure
    // and to that count.
    if (found.kind == RandomOutcome::Fail && found.what == "solids" && !kernelWrong && !hostShape.IsNull()) {
        const int exactSolids = PrismSolids::Of(c.base, specs);
        if (exactSolids >= 0 && exactSolids != found.kernel) {
            const RandomOutcome held = heldToExact("the kernel's steps count solids the exact shape does not have");
            const int solids = CountOf(hostShape, TopAbs_SOLID);
            if (held.kind == RandomOutcome::Fail || solids == exactSolids) return held;
            const std::string told = "host " + std::to_string(solids) + ", exact " + std::to_string(exactSolids);
            return RandomOutcome::Failed("solids against the exact count", told);
        }
    }
    // The kernel's cut may keep two faces of a solid on one patch, a wall of no thickness (a
    // slot cut over a hole it opens into, the hole's rim touching the slot's side and end:
    // the hole's end cap stays under the slot's whole floor). The exact shape has no face
    // there: the host is held to the exact measure, none of its own faces sharing a patch.
    if (found.kind == RandomOutcome::Fail && !kernelWrong && !hostShape.IsNull() &&
        (found.what == "faces" || found.what == "shells" || found.what == "owned faces") &&
        FacesShareAPatch(steps.history.Result().shape)) {
        const RandomOutcome held = heldToExact("the kernel's steps keep two faces of a solid on one patch");
        if (held.kind == RandomOutcome::Fail || !FacesShareAPatch(hostShape)) return held;
        return RandomOutcome::Failed("faces on one patch", "the host's shape keeps two faces on one patch too");
    }
    // The kernel's one cut of removals that meet may part a face along a line of touch
    // that its cuts in turn do not, or the other way round.
    HsBrepShape runs;
    if (found.kind == RandomOutcome::Fail && !kernelWrong && !hostShape.IsNull() &&
        (found.what == "faces" || found.what == "shells" || found.what == "owned faces") &&
        KernelRuns(base, tools, specs, names, &runs) && CompareShapes(hostRow, runs).kind == RandomOutcome::Pass) {
        // Neither is the reference then: the exact measure of the row's prisms decides.
        return heldToExact(
            "the kernel's one cut of removals that meet and its cuts in turn differ; the host makes the one cut");
    }
    // The kernel's cut of a removal lying flush on a face beside where a line of touch ends
    // (a box in front of the block on a notch's floor, a hole tangent to the front ending
    // there) parts that face along the removal's outline or not by the order of tools that
    // commute: with a boss apart from them fused before the removals it parts it, fused
    // after them it does not. The exact shape has no edge there; where the steps in the
    // host's order make the host's faces, the exact measure decides.
    KernelSteps inRuns(base, L"Base");
    if (found.kind == RandomOutcome::Fail && !kernelWrong && !hostShape.IsNull() &&
        (found.what == "faces" || found.what == "owned faces") && ApplyInRuns(inRuns, tools, specs, names) &&
        CompareShapes(hostRow, inRuns.history.Result()).kind == RandomOutcome::Pass)
        return heldToExact("the kernel's steps part a face a removal lies flush on or not by the order of tools "
                           "that commute; the host takes its runs' order");
    // Where other steps of the kernel make the host's faces, the host is held to them: its
    // shape and the mass after each tool.
    const bool facesDiffer = found.kind == RandomOutcome::Fail && !kernelWrong && !hostShape.IsNull() &&
                             (found.what == "faces" || found.what == "owned faces");
    const auto heldToSteps = [&](KernelSteps& other, const char* why) {
        steps = std::move(other);
        const RandomOutcome again = compare();
        return again.kind == RandomOutcome::Fail ? again : heldOr(why);
    };
    // The kernel's steps that part what either order of the body's faces parts.
    KernelSteps parting(base, L"Base");
    if (facesDiffer && ApplyParting(parting, tools, specs, names) &&
        CompareShapes(hostRow, parting.history.Result()).kind == RandomOutcome::Pass)
        return heldToSteps(parting, "the kernel's fuse parts a face an addition lies on or not by the order of the "
                                    "body's faces; the host parts it");
    // Where a cylinder's seam lies along a line of touch, the kernel's steps part faces and
    // name their owners there by where the seam lies alone (KernelStepsTurned.h).
    KernelSteps turned(base, L"Base");
    if (!facesDiffer || !SeamOnLineOfTouch(base, tools) || !ApplyTurned(turned, specs, names, kMetres)) return found;
    const RandomOutcome asTurned = CompareShapes(hostRow, turned.history.Result());
    if (asTurned.kind == RandomOutcome::Pass)
        return heldToSteps(turned, "the kernel's steps part faces along a line of touch by where a seam lies on "
                                   "it; with the seams turned they make the host's");
    // Turned, a wall may stay parted along the line it touches, which bounds a third face.
    if (asTurned.what == "faces" && asTurned.host < asTurned.kernel &&
        OwnedAlikeButSplits(hostRow, turned.history.Result()))
        return heldToExact("the kernel's steps name owners by where a seam lies on a line of touch; with the "
                           "seams turned they own the host's areas, a wall parted along that line");
    return found;
}

class RandomRows : public AuditedHostTest {
protected:
    void TearDown() override {
        AuditedHostTest::TearDown();
        HsBrepAttributeTable::Instance().Reset();
    }
};

TEST_F(RandomRows, MakeTheKernelsStepsWithEachToolsFacesAndTheMassAfterEachTool) {
    RandomCheck<RowCase, RandomTool>{
        VariedRow,     [](const RowCase& c) -> const std::vector<RandomTool>& { return c.tools; },
        CheckRow,      RowNotation,
        [](const RowCase& c) { return std::string(c.kind) + (c.varied ? " varied" : "") + " row"; }}
        .Run("random rows", 3, RunSize("KV_RANDOM_ROWS", 30));
}

// Rows the random check found, each at its smallest, held as their reason says.
TEST_F(RandomRows, FoundRowsPassOrAreHeldToTheExactMeasure) {
    for (const RowCase& c : FoundRows()) {
        const RandomOutcome o = CheckRow(c, c.tools);
        EXPECT_NE(o.kind, RandomOutcome::Fail) << c.kind << ": " << o.what << ": " << o.detail;
    }
    // A removal stacked inside one stacked inside a rib, its margins meeting across the
    // rib's width: drawn moved in from one side only, never a box of a rounding's width
    // (2e-16 mm), which the kernel cannot make.
    const RandomTool rib = RandomTool::Box(10.52, 0.7, 2, 18.02, 2.2, 7, true);
    const RandomTool stacked = Within(Within(rib, 0.5, true, true), 0.25, true, false);
    EXPECT_GE(stacked.v[4] - stacked.v[1], 0.5) << stacked.Notation();
    for (const RowCase& c : FoundRowsHeld()) {
        const RandomOutcome o = CheckRow(c, c.tools);
        EXPECT_EQ(o.kind, RandomOutcome::Held) << c.kind << ": " << o.what << ": " << o.detail;
    }
}

} // namespace
