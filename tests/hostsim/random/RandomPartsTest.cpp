// Parts made at random: a block with tools added and removed (owed, and applied in
// rows) and rounds and bevels among them that work on the shape near their edges,
// against the same part whose every step reads the whole shape first (the kernel's
// Booleans one at a time, each round on the whole shape). After each feature (the host's
// mass answer against the kernel's measure of the shape there, the faces, each feature's
// faces and status, solids, shells, validity), and after one tool is changed and changed
// back. Some parts are longer, with tools varied off the grid (equal to a tool before
// them, stacked inside one). Where the reference fails a step the fast part makes, or
// makes an invalid shape, or (a round standing) its cut keeps material inside its tool or its
// fuse lacks some there, or either keeps a face there, it makes that step again as the
// kernel's plain operation (KernelStepAgain.h) and serves as before where that stands (the part held so after such a
// cut or fuse); else the fast part is held to
// the exact measure of its tools (a
// blend the reference makes unsound may fail in it), or, where a round stands, to the reference
// with its cylinders' seams turned where a seam lies on a line of touch, else the case is
// skipped; all are counted. Where the kernel's steps differ from the exact measure of the
// tools less the band of the one round or bevel standing (PartBands.h), the host is held to
// that. Where the reference differs from the fast part, the
// reference with its cylinders' seams turned (where its tools alone lose or keep material)
// and then the one with each blend made as its band (along lines and arcs between faces at
// a right angle) hold the part instead, all but its faces. The fast part on its own is still held to its answers
// along the tree as at the open after a walk with faces read, at the end as the change made
// them after a walk there, and as that walk read them after the change and back. A failure is told with its seed and the smallest part that
// still fails so.
//
// KV_RANDOM_PARTS sets the number of cases (the run's other settings: RandomCheck).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <BRepCheck_Analyzer.hxx>

#include "BlendBand.h"
#include "KernelStepAgain.h"
#include "KernelStepsTurned.h"
#include "PartBands.h"
#include "PartCounts.h"
#include "PartExtrusion.h"
#include "PartOutcomes.h"
#include "PrismArea.h"
#include "RandomFoundParts.h"
#include "RandomPartMakers.h"
#include "SameAlong.h"
#include "ShapesAlike.h"
#include "SharedPatches.h"
#include "ToolStepByParts.h"
#include "hostsim/EdgeFeatureParts.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "hostsim/rebuild/HsBrepNearest.h"

namespace {

using HsFixtures::EdgeAt;
using namespace PartOutcomes;

// The tool steps: each reads its tool from its values; the reference's reads its whole
// shape first, so that nothing is owed and each tool is the kernel's Boolean at once,
// each cylinder's seam turned by seam radians from its +x side.
HsBrepStepFn ToolStep(bool readsShape, double seam = 0.0) {
    return [readsShape, seam](HsStepContext& c) {
        const RandomTool t = ToolOf(c.Values());
        if (readsShape && c.Shape().IsNull()) return false;
        return t.adds ? c.Add(t.Shape(1.0, seam)) : c.Remove(t.Shape(1.0, seam));
    };
}

// Where the kernel's Booleans fail a cylinder whose seam lies on a line where it touches
// the body (a pocket tangent to the block's end along its seam), the reference may turn
// each cylinder's seam by this angle, off every grid line of the tools, and opposite the
// points on rims, drawn one radian from the seam (OnRim): a seam turned to such a point is
// the edge nearest to a point drawn beside the rim on the wall below it.
constexpr double kTurnedSeam = 1.0 + M_PI;

class RandomParts : public EdgeFeaturePartTest {
protected:
    // Whether the host part made the feature (null: no part to ask).
    static std::function<bool()> MadeBy(HsDocument* part, const PartFeature& f) {
        return [part, f] { return part && part->FindFeatureByName(f.name)->Status() == 0; };
    }
    // A tool's step of the reference, made again as the kernel's Boolean of the tool its
    // values hold now where it fails and the host part made it (each cylinder's seam turned by
    // seam radians).
    static HsBrepStepFn Again(const HsBrepStepFn& step, const PartFeature& f, HsDocument* madeBy, double seam = 0.0) {
        if (!madeBy) return step;
        return StepOrKernelBoolean(
            step, [](const HsStepContext& c) { return ToolOf(c.Values()); }, seam, MadeBy(madeBy, f));
    }
    // The part of the case's features. The reference (not fast) makes a feature again as
    // the kernel's step (KernelStepAgain.h) where its own step fails and the host part
    // madeBy, when given, made it; with each cylinder's seam turned by seam radians, its
    // tools are the kernel's Booleans of the tools' values; with bands, its rounds and bevels
    // are their bands where they can be (BandOrOwnBlend).
    HsDocument* OpenCase(const PartCase& c, const std::vector<PartFeature>& features, bool fast,
                         HsDocument* madeBy = nullptr, double seam = 0.0, bool bands = false) {
        std::vector<PartStep> steps{[](HsPartBuilder& p) { p.Feature(L"Block", L"Boss"); }};
        std::vector<HsBrepStep> named{{L"Block", HsBrepSteps::Box(kLength, kSide, kSide)}};
        for (const PartFeature& f : features) {
            if (f.shell) {
                steps.push_back([f](HsPartBuilder& p) {
                    p.Feature(f.name, L"Shell",
                              {{"Thickness", f.size}, {"Faces", HsLocators{HsFixtures::FaceAt(f.at[0], f.at[1], f.at[2])}}});
                });
                continue;
            }
            if (!f.tool) {
                const HsLocators edge{EdgeAt(f.at[0], f.at[1], f.at[2])};
                steps.push_back(f.fillet ? FilletStep(f.name, f.size, edge)
                                         : ChamferStep(f.name, f.size, edge));
                if (!fast && bands)
                    named.push_back({f.name, BandOrOwnBlend(f.fillet ? L"Fillet" : L"Chamfer")});
                else if (!fast && madeBy)
                    named.push_back({f.name, StepOrKernelBlend(f.fillet ? L"Fillet" : L"Chamfer", MadeBy(madeBy, f))});
                continue;
            }
            if (c.types) {
                steps.push_back(Extrusion(f.name, f.shape));
                if (!fast)
                    named.push_back({f.name, seam != 0.0 ? Again(ToolStep(true, seam), f, madeBy, seam)
                                                         : Again(ExtrusionReadingShape(f.shape.adds ? L"Boss" : L"Cut"), f, madeBy)});
                continue;
            }
            steps.push_back([f](HsPartBuilder& p) {
                p.Feature(f.name, f.shape.adds ? L"Boss" : L"Cut", {{"Tool", f.shape.Values()}});
            });
            named.push_back({f.name, fast ? ToolStep(false) : Again(ToolStep(true, seam), f, madeBy, seam)});
        }
        return Open(steps, fast, named);
    }

    // The fast part against the reference at their tree position: the first quantity
    // that differs. Faces are counted only where the reference's seams are where the
    // part's are (faces: a turned seam parts a face another way).
    static RandomOutcome Compare(HsDocument* fast, HsDocument* whole, const std::vector<PartFeature>& features,
                                 const std::string& where, bool faces = true) {
        double values[12] = {};
        const bool told = fast->Geometry()->MassProperties(values);
        const TopoDS_Shape reference = Geometry(whole).Shape();
        const TopoDS_Shape made = Geometry(fast).Shape();
        const bool unsound =
            !reference.IsNull() && !BRepCheck_Analyzer(reference).IsValid() && !OnlyVoidsMisread(reference);
        std::string unlike; // a step the kernel failed that the host made, or the host failed unsound
        std::string failing;
        std::string refused; // an addition the host refused where the kernel's steps kept solids apart
        std::string lost;    // a tool the host refused whose Boolean the kernel's steps lost
        HsFeature* failed = nullptr; // the one step the kernel failed that the host made
        int failures = 0;
        for (const auto& f : whole->Features()) {
            // A feature rolled back keeps the status of the rebuild before.
            if (!f->IsBuilt()) continue;
            const LONG a = fast->FindFeatureByName(f->Name())->Status(), b = f->Status();
            if (a == b) continue;
            // A round or bevel the kernel's steps made unsound may fail in the host.
            const bool blend = f->TypeName() != L"Boss" && f->TypeName() != L"Cut";
            if (b != 0 || (unsound && blend)) {
                unlike = b != 0 ? kStepFailed : "the host failed an unsound blend";
                failing = HsNarrow(f->Name());
                if (b != 0) failed = failures++ == 0 ? f.get() : nullptr;
                continue;
            }
            // The kernel's fuse may keep apart solids that share a patch of face (a rod
            // touching a block's side along a line, inside a slab added across both), which
            // the exact shape never does: the host may refuse that addition.
            if (a != 0 && f->TypeName() == L"Boss" && KeepsApartSolidsSharing(reference)) {
                refused = HsNarrow(f->Name());
                continue;
            }
            // The kernel's cut of a hole through a round it made as a B-spline surface may take
            // nothing, its answer sound: where the host refused that tool, its step fails in the
            // reference too, made again (StepFailedThere).
            if (a != 0 && !blend && ToolLostLast(whole, features, reference).detail == HsNarrow(f->Name())) {
                lost = HsNarrow(f->Name());
                continue;
            }
            return RandomOutcome::Failed("status",
                                         where + ": " + Differs(HsNarrow(f->Name()) + " status", a, b));
        }
        if (!made.IsNull() && !BRepCheck_Analyzer(made).IsValid() && !OnlyVoidsMisread(made))
            return RandomOutcome::Failed("valid", where + ": the host's shape is invalid");
        if (!refused.empty() || !lost.empty()) {
            RandomOutcome o = RandomOutcome::Skipped(refused.empty() ? kLostRefused : kKeptApart);
            o.detail = where + " (" + (refused.empty() ? lost : refused) + ")";
            return o;
        }
        // Where the kernel's steps cannot serve, the host is held to the exact measure.
        if (unsound || !unlike.empty())
            return HeldToExact(fast, whole, features, where + (failing.empty() ? "" : " (" + failing + ")"),
                               unlike.empty() ? kInvalid : unlike, unlike.empty() ? nullptr : failed);
        // The shapes themselves, by the kernel's measure: what the host answers comes last.
        const double v = made.IsNull() ? 0.0 : VolumeOf(made),
                     k = reference.IsNull() ? 0.0 : VolumeOf(reference);
        // Where the kernel's measure of its shape is off, the host's measure of both decides.
        const char* measureOff = nullptr;
        const double near = 1e-9 * kLength * kSide * kSide;
        if (std::fabs(v - k) > near) {
            // Where no round has been made the exact volume tells which is right; else, where
            // the kernel's measure of its shape is off or one reading of several, the host's.
            double exact = 0.0;
            const double tolerance = 1e-6 * kLength * kSide * kSide;
            if (!ExactVolume(whole, features, &exact)) {
                double measured[12] = {};
                if (AlikeByFineMeasure(made, reference))
                    measureOff = "the kernel's quick measure of the volume is off; held to its fine measure of both "
                                 "shapes";
                else if (AlikeByHostMeasure(made, reference))
                    measureOff = "an edge ends short of its vertex, where the kernel's measure of the volume is "
                                 "off; held to the host's measure of both shapes";
                else if (OpenByItsFaces(reference, near) && HostMassOf(reference, measured) &&
                         std::fabs(measured[3] - v) <= near)
                    measureOff = "the kernel's measure of its shape rests on the point it is taken about; held to "
                                 "the host's measure of that shape";
                else if (RandomOutcome lost = ToolLostLast(whole, features, reference);
                         lost.kind == RandomOutcome::Skip) {
                    lost.detail = where + " (" + lost.detail + "): " + Differs("volume", v, k);
                    return lost;
                } else if (ExactVolume(whole, features, &exact, true) && std::fabs(v - exact) <= tolerance &&
                           std::fabs(k - exact) > tolerance)
                    return HeldToExact(fast, whole, features, where, kBandHeld, nullptr, true);
                else
                    return RandomOutcome::Failed("volume", where + ": " + Differs("volume", v, k));
            } else if (std::fabs(v - exact) > tolerance) {
                return RandomOutcome::Failed("volume", where + ": " + Differs("volume", v, k) +
                                                           Differs(", exact", exact, k));
            } else if (std::fabs(k - exact) > tolerance) {
                // The kernel's steps are wrong here: the exact volume decides, for the shape and
                // for what the host tells of it.
                return HeldToExact(fast, whole, features, where,
                                   "the kernel's steps lose or keep material; held to the exact volume", nullptr);
            }
        }
        // Where the reference keeps apart solids that share a patch of face and the host's are
        // those counted by what shares area, none of its own sharing one, only the measures tell.
        const bool joined = JoinsWhatSharesArea(made, reference);
        if (joined) measureOff = kJoined, faces = false;
        // Where the kernel keeps a wall of no thickness and the host none, the host is held to
        // the kernel's shape less that wall's faces and their area (PartCounts.h).
        std::optional<PatchesHeldTwice> walls;
        if (!joined) {
            const RandomOutcome counts = CompareCounts(fast, whole, made, reference, where, faces, &walls);
            if (counts.kind == RandomOutcome::Fail) return counts;
        }
        const bool empty = reference.IsNull() || CountOf(reference, TopAbs_SOLID) == 0;
        if (empty != !told)
            return RandomOutcome::Failed("mass told", where + (told ? ": told of nothing" : ": untold"));
        if (!empty) {
            std::vector<double> kernelMass = KernelMassOf(reference);
            if (joined) kernelMass[4] = AreaUnshared(reference).value_or(-1.0); // the patch counted once
            if (walls) kernelMass[4] -= 2.0 * walls->area;
            const std::string differs = MassDifference(values, kernelMass, kLength);
            if (!differs.empty()) {
                RandomOutcome o = RandomOutcome::Failed("mass", where + ": " + differs);
                if (HasInnerEdges(reference)) o.way = "inner edges";
                // Whether the shapes differ or only the host's measure of them.
                double measured[12] = {};
                const bool host = HostMassOf(reference, measured);
                if (host && MassDifference(measured, KernelMassOf(reference), kLength).empty()) {
                    o.detail += " (the host measures the reference as the kernel does)";
                    return o;
                }
                o.detail += " (the host measures the reference otherwise too)";
                // The same shapes by the host's measure, where the kernel's is off or only one
                // reading of several: the host's mass is held to that measure of the kernel's shape.
                if (!host || !MassDifference(values, std::vector<double>(measured, measured + 12), kLength).empty())
                    return KernelMassOffTheExact(whole, features, reference, values)
                               ? RandomOutcome::HeldToExact("the kernel's shape differs from the exact mass of its "
                                                            "tools, which the host's answer equals; held to the exact")
                               : o;
                if (HasShortEdges(reference, 1e-9 * kLength))
                    return RandomOutcome::HeldToExact(
                        "an edge of the kernel's shape ends short of its vertex, where the kernel's measure "
                        "is off; held to the host's measure of that shape");
                if (OpenByItsFaces(reference, 1e-7 * std::fabs(measured[3])))
                    return RandomOutcome::HeldToExact(
                        "the faces of the kernel's shape leave a gap, where its volume rests on the point it "
                        "is measured about; held to the host's measure of that shape");
                if (InertiaLostByTheKernel(reference, values))
                    return RandomOutcome::HeldToExact(
                        "a face's share of the kernel's shape has nearly no volume about the point the kernel "
                        "measures it about, whose inertia it loses; held to its faces' shares added about the "
                        "corners of its box, which the host's measure equals");
                if (KernelMassOffTheExact(whole, features, reference, values))
                    return RandomOutcome::HeldToExact(
                        "the kernel's measure of its shape differs from the exact mass of its tools, which the "
                        "host's measure of that shape equals; held to the exact");
                return o;
            }
        }
        if (walls) return RandomOutcome::HeldToExact(kWallKept);
        return measureOff ? RandomOutcome::HeldToExact(measureOff) : RandomOutcome{};
    }

    // Skipped, naming it, where the last feature built in the reference is a tool whose
    // Boolean, as the part holds the tool now, the reference's shape lost (ToolLost: a cut
    // keeps material strictly inside its removal, a fuse lacks some inside its addition);
    // a pass otherwise. A round stands before it, so no exact measure holds the part there.
    static RandomOutcome ToolLostLast(HsDocument* whole, const std::vector<PartFeature>& features,
                                      const TopoDS_Shape& reference) {
        HsFeature* last = LastBuiltTool(whole, features);
        if (!last) return {};
        const RandomTool tool = ToolOf(last->Values());
        if (!ToolLost(reference, tool.Shape(1.0), tool.adds)) return {};
        RandomOutcome o = RandomOutcome::Skipped(tool.adds ? kLeftOut : kKeptInside);
        o.detail = HsNarrow(last->Name());
        return o;
    }

    // The last feature built at the part's tree position where it is a tool the part made, else null.
    static HsFeature* LastBuiltTool(HsDocument* part, const std::vector<PartFeature>& features) {
        HsFeature* last = nullptr;
        for (const auto& f : part->Features())
            if (f->IsBuilt()) last = f.get();
        return last && last->Status() == 0 && IsTool(features, last->Name()) ? last : nullptr;
    }
    static bool IsTool(const std::vector<PartFeature>& features, const std::wstring& name) {
        return std::any_of(features.begin(), features.end(),
                           [&](const PartFeature& f) { return f.tool && f.name == name; });
    }

    // Whether, where no round or bevel stands unfilled, the host's answer `told` is the exact mass of
    // the part's tools and the kernel's measure of its shape is not.
    static bool KernelMassOffTheExact(HsDocument* whole, const std::vector<PartFeature>& features,
                                      const TopoDS_Shape& reference, const double* told) {
        const std::vector<double> exact = ExactMass(whole, features);
        if (exact.empty() || !MassDifference(told, exact, kLength).empty()) return false;
        const std::vector<double> kernel = KernelMassOf(reference);
        return !MassDifference(kernel.data(), exact, kLength).empty();
    }

    // The host's shape and mass against the exact measure of its tools, where no round
    // or bevel stands in it; else against the parts measured apart (HeldToParts) of the one
    // tool step the reference failed, or of its last step, a tool, that left it unsound.
    static RandomOutcome HeldToExact(HsDocument* fast, HsDocument* whole, const std::vector<PartFeature>& features,
                                     const std::string& where, const std::string& why, HsFeature* failed,
                                     bool band = false) {
        double exact = 0.0;
        if (!ExactVolume(fast, features, &exact, band)) {
            HsFeature* step = failed ? fast->FindFeatureByName(failed->Name()) : LastBuiltTool(fast, features);
            RandomOutcome o = step && IsTool(features, step->Name())
                                  ? HeldToParts(fast, whole, step->Name(), ToolOf(step->Values()), why, features)
                                  : RandomOutcome::Skipped(why + ", after a round");
            o.detail = where + (o.detail.empty() ? "" : ": " + o.detail);
            return o;
        }
        const TopoDS_Shape made = Geometry(fast).Shape();
        const double v = made.IsNull() ? 0.0 : VolumeOf(made), tolerance = 1e-6 * kLength * kSide * kSide;
        double values[12] = {};
        const double told = fast->Geometry()->MassProperties(values) ? values[3] : 0.0;
        if (std::fabs(v - exact) > tolerance || std::fabs(told - exact) > tolerance)
            return RandomOutcome::Failed("volume", where + ": " + why + ": " + Differs("volume", v, exact) +
                                                       Differs(", told", told, exact));
        return RandomOutcome::HeldToExact(why);
    }

    // Each tree position after a feature, then the end.
    // A wrong mass answer is told only when the shapes agree everywhere.
    static RandomOutcome CompareEverywhere(HsDocument* fast, HsDocument* whole,
                                           const std::vector<PartFeature>& features, bool faces = true) {
        RandomOutcome mass, held;
        for (const auto& f : whole->Features()) {
            for (HsDocument* part : {fast, whole})
                part->SetRollback(kvTreeAfter, f->Name());
            RandomOutcome o = Compare(fast, whole, features, "after " + HsNarrow(f->Name()), faces);
            if (o.kind == RandomOutcome::Fail && o.what.rfind("mass", 0) == 0) {
                if (mass.kind == RandomOutcome::Pass) mass = o;
                continue;
            }
            // Held to the exact measure there, and at the positions after it.
            if (o.kind == RandomOutcome::Held) {
                if (held.kind == RandomOutcome::Pass) held = o;
                continue;
            }
            if (o.kind != RandomOutcome::Pass) {
                for (HsDocument* part : {fast, whole})
                    part->SetRollback(kvTreeEnd, L"");
                return o;
            }
        }
        for (HsDocument* part : {fast, whole})
            part->SetRollback(kvTreeEnd, L"");
        const RandomOutcome end = Compare(fast, whole, features, "at the end", faces);
        if (end.kind == RandomOutcome::Skip || mass.kind == RandomOutcome::Pass)
            return end.kind == RandomOutcome::Pass ? held : end;
        if (end.kind == RandomOutcome::Fail && end.what.rfind("mass", 0) != 0) return end;
        // A row's pieces tell the mass inside the row from the faces of its end.
        if (mass.what == "mass" && HasInnerEdges(Geometry(whole).Shape())) mass.way = "inner edges";
        return mass;
    }

    // An extrusion takes the change in its depth (its sketch stays).
    static void SetTool(HsDocument* part, const std::wstring& name, const RandomTool& tool) {
        HsValues& values = part->FindFeatureByName(name)->Values();
        values.Set("Tool", tool.Values());
        if (values.Has("Depth1")) values.Set("Depth1", tool.Z1() - tool.Z0());
        part->Rebuild();
    }

    // The exact volume of the part at its tree position (its tools as the part holds them
    // now): false once a round or bevel was built, but where `band` for one counted by its
    // band (PartBands.h).
    static bool ExactVolume(HsDocument* part, const std::vector<PartFeature>& features, double* volume,
                            bool band = false) {
        std::vector<RandomTool> built;
        double bands = 0.0;
        if (!BuiltTools(part, features, &built, band ? &bands : nullptr)) return false;
        *volume = PrismVolume::Of(Block(), built) + bands;
        return true;
    }

    // The exact mass answer of the part at its tree position (in millimetres), or empty
    // once a round or bevel was built.
    static std::vector<double> ExactMass(HsDocument* part, const std::vector<PartFeature>& features) {
        std::vector<RandomTool> built;
        if (!BuiltTools(part, features, &built)) return {};
        std::vector<double> exact = PrismVolume::Moments(Block(), built, 1.0);
        exact[4] = PrismArea::Of(Block(), built);
        return exact;
    }

    static RandomTool Block() { return RandomTool::Box(0, 0, 0, kLength, kSide, kSide, true); }

    // The tools built at the part's tree position, as it holds them now: false where a
    // round or bevel stands that a box added after it does not wholly fill (FilledLater),
    // unless *bands is given and it is the one blend whose band it counts (PartBands.h).
    static bool BuiltTools(HsDocument* part, const std::vector<PartFeature>& features,
                           std::vector<RandomTool>* built, double* bands = nullptr) {
        int counted = 0;
        for (size_t i = 0; i < features.size(); ++i) {
            HsFeature* feature = part->FindFeatureByName(features[i].name);
            if (!feature->IsBuilt() || feature->Status() != 0) continue;
            if (features[i].tool) {
                built->push_back(ToolOf(feature->Values()));
            } else if (features[i].shell) {
                return false;
            } else if (!FilledLater(part, features, i)) {
                const std::optional<double> share =
                    bands && counted++ == 0 ? BandShareClearOfLater(part, features, i) : std::nullopt;
                if (!share) return false;
                *bands += *share;
            }
        }
        return true;
    }

    // Whether the kernel's Booleans of the part's tools one at a time (without its rounds,
    // as they are and with the change) lose or keep material against the exact volume.
    // The tools are those the reference holds where it made them (an extrusion's seams and
    // surfaces are its own, on which the kernel's Booleans may answer otherwise), the
    // change's as drawn.
    static bool KernelToolsWrong(const PartCase& c, const std::vector<PartFeature>& features, HsDocument* whole,
                                 double seam = 0.0) {
        for (bool changed : {false, true}) {
            std::vector<RandomTool> tools;
            std::vector<TopoDS_Shape> shapes;
            for (const PartFeature& f : features) {
                if (!f.tool) continue;
                const bool change = changed && c.changed >= 0 && f.name == c.features[size_t(c.changed)].name;
                tools.push_back(c.types ? AsExtruded(change ? c.change : f.shape) : change ? c.change : f.shape);
                const HsBrepTool* held = change ? nullptr : Geometry(whole).ToolOf(f.name);
                shapes.push_back(held && !held->shape.IsNull() ? held->shape : tools.back().Shape(1.0, seam));
            }
            const RandomTool block = RandomTool::Box(0, 0, 0, kLength, kSide, kSide, true);
            KernelSteps steps(block.Shape(1.0), L"Block");
            for (size_t i = 0; i < tools.size(); ++i) {
                if (!steps.Apply(shapes[i], tools[i].adds, L"T")) return true;
                const std::vector<RandomTool> made(tools.begin(), tools.begin() + long(i + 1));
                if (std::fabs(VolumeOf(steps.after.back()) - PrismVolume::Of(block, made)) >
                    1e-6 * kLength * kSide * kSide)
                    return true;
            }
        }
        return false;
    }

    // The first round or bevel whose point lies as near to two edges of the reference's
    // shape before it (which one it takes then rests on the order of the shape's edges,
    // and the user's point names neither), or the end.
    static std::vector<PartFeature>::const_iterator AmbiguousLocator(HsDocument* whole,
                                                                     const std::vector<PartFeature>& features) {
        auto ambiguous = features.end();
        for (auto f = features.begin(); f != features.end() && ambiguous == features.end(); ++f) {
            if (f->tool || f->shell) continue;
            whole->SetRollback(kvTreeBefore, f->name);
            const TopoDS_Shape shape = Geometry(whole).Shape();
            if (!shape.IsNull() &&
                HsBrepNearest(shape, TopAbs_EDGE).Nearest(gp_Pnt(f->at[0], f->at[1], f->at[2])).ambiguous)
                ambiguous = f;
        }
        whole->SetRollback(kvTreeEnd, L"");
        return ambiguous;
    }

    // Puts the point of each round or bevel drawn beside its edge back on that edge where,
    // on the reference's shape before it, it lies nearer another edge, or as near to two
    // (the user's point names the edge it was drawn beside); true where one moved, each
    // named in moved.
    static bool BackOnTheirEdges(HsDocument* whole, std::vector<PartFeature>& features, std::string* moved) {
        for (PartFeature& f : features) {
            if (f.tool || !f.beside) continue;
            whole->SetRollback(kvTreeBefore, f.name);
            const TopoDS_Shape shape = Geometry(whole).Shape();
            if (shape.IsNull()) continue;
            const HsBrepNearest edges(shape, TopAbs_EDGE);
            const HsBrepNearest::Found at = edges.Nearest(gp_Pnt(f.at[0], f.at[1], f.at[2]));
            const HsBrepNearest::Found on = edges.Nearest(gp_Pnt(f.on[0], f.on[1], f.on[2]));
            if (!at.ambiguous && at.shape.IsSame(on.shape)) continue;
            std::copy(f.on, f.on + 3, f.at);
            f.beside = false;
            *moved += (moved->empty() ? "" : ", ") + HsNarrow(f.name);
        }
        whole->SetRollback(kvTreeEnd, L"");
        return !moved->empty();
    }

    // The part without the rounds and bevels whose point names no edge of the kernel's
    // shape (where a blend before took the edge, or tools left two as near), each left
    // out in turn as the shapes after it change.
    RandomOutcome CheckPart(const PartCase& c, const std::vector<PartFeature>& given) {
        std::vector<PartFeature> features = given;
        HsDocument* whole = OpenCase(c, features, false);
        std::string moved;
        if (BackOnTheirEdges(whole, features, &moved)) whole = OpenCase(c, features, false);
        for (auto f = AmbiguousLocator(whole, features); f != features.end(); f = AmbiguousLocator(whole, features)) {
            features.erase(f);
            whole = OpenCase(c, features, false);
        }
        HsDocument* fast = OpenCase(c, features, true);
        if (Geometry(fast).StepsOnTool() > 0) ++madeOnTool_;
        if (Geometry(fast).StepsOnPiece() > 0) ++madeOnPiece_;
        RandomOutcome o = CheckOpened(c, features, fast, whole);
        // Where a feature the host made fails in the reference or leaves it unsound, the
        // reference makes it again as the kernel's step (KernelStepAgain.h), both parts opened
        // anew.
        const bool stepFailed = StepFailedThere(o);
        if (stepFailed) {
            fast = OpenCase(c, features, true);
            whole = OpenCase(c, features, false, fast);
            o = AfterAgain(o, CheckOpened(c, features, fast, whole));
        }
        if (!moved.empty()) o.detail += " (points put back on their edge: " + moved + ")";
        // Where that too fails or is unsound after a round (held to the step's parts at most),
        // and a cylinder's seam lies on a line where it touches the block or another tool (a
        // post's seam on a box's edge where the box touches the post, the post's round between
        // them: the kernel parts the round's boundary there into two open wires), the
        // reference with the cylinders' seams turned holds the part instead, all but its faces.
        if (stepFailed && (o.kind == RandomOutcome::Skip || HeldToItsParts(o)))
            if (auto held = HeldToTurnedSeams(c, features, o, o.what.substr(0, o.what.find(';')))) return *held;
        if (o.kind != RandomOutcome::Fail) return o;
        // The fast part's own answers hold whatever the kernel's steps do.
        if (o.what == "read along the tree" || o.what == "walked after the change" || o.what == "changed back")
            return o;
        if (!KernelToolsWrong(c, features, whole)) {
            const RandomOutcome banded = HeldToBands(c, features, 0.0, o, stepFailed);
            // Past a round the kernel's steps may still lose or keep material where a seam lies
            // on a line of touch though its tools alone do not (a pocket's floor rounded, its
            // seam on the line where a thin hole and a wider one around it touch: the kernel's
            // cut of the wider keeps the sliver between their walls).
            if (banded.kind != RandomOutcome::Fail ||
                std::all_of(features.begin(), features.end(), [](const PartFeature& f) { return f.tool; }))
                return banded;
            return HeldToTurnedSeams(c, features, o, "the kernel's steps differ after a round (" + o.what + ")")
                .value_or(banded);
        }
        // The kernel's steps with every cylinder's seam turned, where its tools alone then
        // make the exact shape, hold the part instead, all but its faces (on a part opened
        // again: the check may have left a tool changed).
        if (KernelToolsWrong(c, features, OpenCase(c, features, false, nullptr, kTurnedSeam), kTurnedSeam))
            return RandomOutcome::Skipped("the kernel's steps of the tools alone lose or keep material");
        bool turnedStepFailed = false;
        const RandomOutcome again = AgainstTurned(c, features, &turnedStepFailed);
        if (again.kind == RandomOutcome::Fail) {
            RandomOutcome failed = again;
            failed.detail += " (against the kernel's steps with the cylinders' seams turned)";
            return HeldToBands(c, features, kTurnedSeam, failed, turnedStepFailed);
        }
        if (again.kind != RandomOutcome::Pass) return again;
        return RandomOutcome::HeldToExact("the kernel's steps of the tools alone lose or keep material; held to "
                                          "its steps with the cylinders' seams turned");
    }

    // The fast part against the reference with every cylinder's seam turned, all but its
    // faces, and as in CheckPart with the kernel's step again where that reference fails one
    // the host made (*stepFailed).
    RandomOutcome AgainstTurned(const PartCase& c, const std::vector<PartFeature>& features, bool* stepFailed) {
        const RandomOutcome o = CheckOpened(c, features, OpenCase(c, features, true),
                                            OpenCase(c, features, false, nullptr, kTurnedSeam), false);
        *stepFailed = StepFailedThere(o);
        if (!*stepFailed) return o;
        HsDocument* fast = OpenCase(c, features, true);
        return AfterAgain(o, CheckOpened(c, features, fast, OpenCase(c, features, false, fast, kTurnedSeam), false),
                          " with the cylinders' seams turned");
    }

    // Where a cylinder's seam as drawn lies on a line where it touches the block or another
    // tool, the reference with every cylinder's seam turned, where the part passes against it
    // or is held there (AgainstTurned), holds it instead (why); else none.
    std::optional<RandomOutcome> HeldToTurnedSeams(const PartCase& c, const std::vector<PartFeature>& features,
                                                   const RandomOutcome& o, const std::string& why) {
        bool turnedStepFailed = false;
        if (!SeamOnLineOfTouch(c, features)) return std::nullopt;
        const RandomOutcome turned = AgainstTurned(c, features, &turnedStepFailed);
        if (turned.kind != RandomOutcome::Pass && turned.kind != RandomOutcome::Held) return std::nullopt;
        RandomOutcome held = RandomOutcome::HeldToExact(
            why + ", a cylinder's seam on a line of touch; held to its steps with the cylinders' seams turned" +
            (turned.kind == RandomOutcome::Held ? "; there " + turned.what : ""));
        held.detail = o.detail;
        return held;
    }

    // Whether the seam of a cylinder among the part's tools as drawn lies on the boundary of
    // the block or of another tool.
    static bool SeamOnLineOfTouch(const PartCase& c, const std::vector<PartFeature>& features) {
        std::vector<TopoDS_Shape> tools;
        for (const PartFeature& f : features)
            if (f.tool) tools.push_back((c.types ? AsExtruded(f.shape) : f.shape).Shape(1.0));
        return ::SeamOnLineOfTouch(Block().Shape(1.0), tools);
    }

    // Where the reference fails the part, the reference whose rounds and bevels are their bands
    // (BlendBand) cut or filled by the kernel's Boolean, exact by construction, with the
    // cylinders' seams turned by seam radians, holds it instead, all but its faces (the band's
    // Boolean parts them otherwise); else the failure stands. Why the kernel's steps could not
    // serve: its round across a gap a hole cut in the band keeps a sliver of what the band
    // takes, or (stepFailed) its blend failed where the host made it, and made again it failed
    // or stood only as its band (a shell's inner top edge on around a corner's arc to a
    // bevel's plane: the kernel's round of the whole shape there is unsound).
    RandomOutcome HeldToBands(const PartCase& c, const std::vector<PartFeature>& features, double seam,
                              const RandomOutcome& failed, bool stepFailed) {
        if (std::all_of(features.begin(), features.end(), [](const PartFeature& f) { return f.tool || f.shell; }))
            return failed;
        // Where a step the host made failed in the reference, that reference makes it again
        // here too (a cut the kernel left unsound before the round).
        HsDocument* fast = OpenCase(c, features, true);
        HsDocument* banded = OpenCase(c, features, false, stepFailed ? fast : nullptr, seam, true);
        const RandomOutcome against = CheckOpened(c, features, fast, banded, false);
        if (against.kind != RandomOutcome::Pass && against.kind != RandomOutcome::Held) return failed;
        return RandomOutcome::HeldToExact(
            std::string(stepFailed ? std::string(kStepFailed) + ", after a round"
                                   : "the kernel's round or bevel keeps material its band takes") +
            "; held to its steps with each blend along lines and arcs between faces at a right angle as its band" +
            (seam != 0.0 ? ", the cylinders' seams turned" : "") +
            (against.kind == RandomOutcome::Held ? "; there " + against.what : ""));
    }

    // The answers along the tree (PartAnswersAlong), and in shapes the shape each was read of.
    static std::vector<PartAnswers> ReadAlong(HsDocument* part, std::vector<TopoDS_Shape>* shapes) {
        const auto along =
            AnswersAlong(part, [](HsDocument* p) { return std::pair{PartAnswersOf(p), Geometry(p).Shape()}; });
        std::vector<PartAnswers> answers;
        shapes->clear();
        for (const auto& [a, shape] : along)
            answers.push_back(a), shapes->push_back(shape);
        return answers;
    }

    // Against the reference, then the fast part on its own: a walk along the tree with
    // faces read (which makes the shapes there) leaves its answers as at the open, and a
    // tool changed and changed back after that walk leaves them as the walk read them,
    // whether or not the reference holds (a reference skipped is checked so too).
    RandomOutcome CheckOpened(const PartCase& c, const std::vector<PartFeature>& features, HsDocument* fast,
                              HsDocument* whole, bool faces = true) {
        const PartAnswers open = PartAnswersOf(fast);
        RandomOutcome o = CompareEverywhere(fast, whole, features, faces);
        if (o.kind == RandomOutcome::Fail) return o;
        const RandomOutcome read = SameAlong(fast, {open}, {PartAnswersOf(fast)}, "read along the tree");
        if (read.kind == RandomOutcome::Fail) return read;
        std::vector<std::pair<int, RandomTool>> changes = c.moreChanges;
        if (c.changed >= 0) changes.insert(changes.begin(), {c.changed, c.change});
        bool reference = o.kind == RandomOutcome::Pass;
        std::vector<PartAnswers> first;
        std::vector<TopoDS_Shape> firstShapes, shapes;
        for (const auto& [index, change] : changes) {
            const PartFeature& changed = c.features[size_t(index)];
            bool present = false;
            for (const PartFeature& f : features)
                present = present || f.name == changed.name;
            if (!present) continue;
            if (first.empty()) first = ReadAlong(fast, &firstShapes);
            bool changeMade = false;
            for (const RandomTool& tool : {change, changed.shape}) {
                // Between the change and the change back, both parts rolled back to before
                // the changed feature and read there: what that read builds or keeps must
                // not stand in the part after the change back.
                if (changeMade)
                    for (HsDocument* part : {fast, whole}) {
                        part->SetRollback(kvTreeBefore, changed.name);
                        if (part == fast) (void)PartAnswersOf(fast);
                        part->SetRollback(kvTreeEnd, L"");
                    }
                SetTool(fast, changed.name, tool);
                // A walk along the tree after the change leaves the answers at the end as it made them.
                if (!changeMade) {
                    const PartAnswers now = PartAnswersOf(fast);
                    (void)PartAnswersAlong(fast);
                    const RandomOutcome walked =
                        SameAlong(fast, {now}, {PartAnswersOf(fast)}, "walked after the change");
                    if (walked.kind == RandomOutcome::Fail) return walked;
                }
                changeMade = true;
                if (!reference) continue;
                SetTool(whole, changed.name, tool);
                const RandomOutcome now = Compare(fast, whole, features, "changed to " + tool.Notation(), faces);
                if (now.kind == RandomOutcome::Fail) return now;
                // A reference skipped or held to the exact measure there serves no further.
                if (now.kind != RandomOutcome::Pass) o = now, reference = false;
            }
            const std::vector<PartAnswers> readBack = ReadAlong(fast, &shapes);
            const RandomOutcome back = SameAlong(fast, first, readBack, "changed back", firstShapes, shapes);
            if (back.kind == RandomOutcome::Fail) return back;
        }
        return o;
    }

    long madeOnTool_ = 0;  // parts checked with a round or bevel made on its tool
    long madeOnPiece_ = 0; // parts checked with a round made on a piece of the shape
};

TEST_F(RandomParts, RoundsAmongRowsMakeThePartOfTheKernelsStepsAfterEachFeatureAndAChangeBack) {
    RandomCheck<PartCase, PartFeature>{
        [](uint64_t seed, int) { return VariedPart(seed); },
        [](const PartCase& c) -> const std::vector<PartFeature>& { return c.features; },
        [this](const PartCase& c, const std::vector<PartFeature>& some) { return CheckPart(c, some); },
        PartNotation,
        [](const PartCase& c) { return std::string(c.varied ? "varied part" : "part"); }}
        .Run("random parts", 3, RunSize("KV_RANDOM_PARTS", 12));
}

// Parts the random check found, each at its smallest, held as their reason says.
TEST_F(RandomParts, FoundPartsPassOrAreHeldToTheBetterMeasure) {
    const auto check = [this](const FoundPart& f) {
        PartCase part;
        part.features = f.features;
        part.types = f.types;
        part.changed = f.changed;
        part.change = f.change;
        return CheckPart(part, f.features);
    };
    std::vector<FoundPart> found = FoundParts(), ofCuts = FoundPartsOfCuts(), kept = FoundPartsKept();
    found.insert(found.end(), ofCuts.begin(), ofCuts.end());
    found.insert(found.end(), kept.begin(), kept.end());
    for (const FoundPart& f : found) {
        const RandomOutcome o = check(f);
        EXPECT_NE(o.kind, RandomOutcome::Fail) << f.name << ": " << o.what << ": " << o.detail;
        if (f.checked) {
            EXPECT_EQ(o.kind, RandomOutcome::Pass) << f.name << ": " << o.what << ": " << o.detail;
        }
        PartCase part;
        part.features = f.features;
        part.types = f.types;
        for (const auto& made : OpenCase(part, f.features, true)->Features())
            EXPECT_EQ(made->Status(), std::count(f.failing.begin(), f.failing.end(), made->Name()) > 0 ? 1 : 0)
                << f.name << ": " << HsNarrow(made->Name());
    }
    for (const FoundPart& f : FoundPartsHeld()) {
        const RandomOutcome o = check(f);
        EXPECT_EQ(o.kind, RandomOutcome::Held) << f.name << ": " << o.what << ": " << o.detail;
    }
}

// Rounds and bevels that lie on their tool's faces alone are made on the tool, which the
// row then applies so changed.
TEST_F(RandomParts, RoundsOfAToolsOwnEdgesMakeThePartOfTheKernelsSteps) {
    RandomCheck<PartCase, PartFeature>{
        [](uint64_t seed, int) { return MakeToolRoundsPart(seed); },
        [](const PartCase& c) -> const std::vector<PartFeature>& { return c.features; },
        [this](const PartCase& c, const std::vector<PartFeature>& some) { return CheckPart(c, some); },
        PartNotation,
        [](const PartCase&) { return std::string("part"); }}
        .Run("random tools with their rounds", 5, RunSize("KV_RANDOM_TOOL_ROUNDS", 16));
    // Cases run in child processes count there.
    if (RunSize("KV_RANDOM_ISOLATE", 0) != 0) return;
    std::cout << "random tools with their rounds: " << madeOnTool_ << " parts with a step made on its tool, "
              << madeOnPiece_ << " on a piece of the shape\n";
    EXPECT_GT(madeOnTool_, 0);
    EXPECT_GT(madeOnPiece_, 0);
}

// A shell of the block before and after rounds and bevels, and those of the walls it left.
TEST_F(RandomParts, ShellsBeforeAndAfterRoundsMakeThePartOfTheKernelsSteps) {
    RandomCheck<PartCase, PartFeature>{
        [](uint64_t seed, int) { return MakeShellPart(seed); },
        [](const PartCase& c) -> const std::vector<PartFeature>& { return c.features; },
        [this](const PartCase& c, const std::vector<PartFeature>& some) { return CheckPart(c, some); },
        PartNotation,
        [](const PartCase&) { return std::string("shelled part"); }}
        .Run("random shells with rounds", 7, RunSize("KV_RANDOM_SHELLS", 12));
}

} // namespace
