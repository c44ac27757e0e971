// A part's geometry made by its features: each top-level feature that the part has
// built (not suppressed, not rolled back) runs, in tree order, the step given for it
// by name here or else its feature type's step (HsFeatureType::Step), on its
// committed values. Every solid of the result is one body. A feature whose committed
// values its type refuses, or whose step the kernel cannot build, gets a non-zero
// status and fails the rebuild. Faces belong to the feature whose step made them
// (HsBrepHistory), so a feature answers its own faces; a feature that added or
// removed material keeps its tool solid (ToolOf) for patterns and mirrors.
//
// Regeneration is incremental: the shape after every built feature is kept with what
// the feature's step read (its values, its sub-features' values and sketches, the
// shape it started from), so a rollback or a change further down the tree takes a
// stored shape and runs only the steps whose input changed. SetIncremental(false)
// makes every rebuild run every step from the start.
//
// Material removal is deferred: a step that only removes material (HsStepContext's
// owed cuts) leaves the shape after it owed, and the cuts of consecutive such steps
// run as one Boolean when a later step or the rebuild's result needs the shape, so
// a part of many holes rebuilds in time about linear in them. A shape at a tree
// position inside such a run is made when a rollback asks for it, from the nearest
// shape made before it. When the one Boolean fails, each step's cut runs on its own
// and a step whose cut fails gets status 1 (the shape stays as it was before it).
//
// Counters since the geometry was made or ResetCounters: StepsRun, the modelling
// steps run (named or by type); CutsRun, the Booleans run for owed cuts;
// VolumesMeasured, the part's mass properties evaluated.
//
// Named steps take their sizes from the feature's committed values when it has
// them (the fixed size is the default) and act where the fixture put them.
//
// Body objects stay the same across rebuilds (their shapes are replaced), so a
// caller's body pointer stays valid; their faces are new after every rebuild and
// carry no attribute values (the old ones keep theirs and answer from the old shape).
// Entities of the bodies select themselves in the part (IKvEntity::SelectEntity).
//
//   auto geometry = std::make_unique<HsBrepPartGeometry>(std::vector<HsBrepStep>{
//       {L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},
//       {L"Hole1", HsBrepSteps::Hole(0.05, 0.04, 0.01)}});
//   part->SetGeometry(std::move(geometry));
//   part->SetGeometry(std::make_unique<HsBrepPartGeometry>());  // every feature by its type
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/HsPartGeometry.h"
#include "hostsim/brep/HsBrepFixtures.h"
#include "hostsim/brep/HsBrepStep.h"

// One feature's modelling step: extends the context's history (null before the first
// solid) and answers false when the kernel cannot build it.
using HsBrepStepFn = HsFeatureType::StepFn;

struct HsBrepStep {
    std::wstring feature;
    HsBrepStepFn run;
};

namespace HsBrepSteps {
// A box with a corner at the origin: starts the part (replaces what was there). Its
// height is the value Depth1 when the feature has one.
HsBrepStepFn Box(double x, double y, double z);
// Cubes of the given edge lengths side by side along x, a unit apart: one solid body each.
HsBrepStepFn Cubes(const std::vector<double>& edges);
// A round hole along z centred at (x, y): its diameter is the value Diameter (a simple
// hole) or the wizard type's main diameter when the feature has one; through
// everything, or blind from the top by its depth for end condition 0.
HsBrepStepFn Hole(double x, double y, double radius);
// Fillets or chamfers the edges along z at the corners of the part's box, by the
// value Radius or Distance0 when the feature has one.
HsBrepStepFn FilletEdgesAlongZ(double radius);
HsBrepStepFn ChamferEdgesAlongZ(double distance);
} // namespace HsBrepSteps

class HsBrepPartGeometry : public HsPartGeometry {
public:
    explicit HsBrepPartGeometry(std::vector<HsBrepStep> steps = {});
    ~HsBrepPartGeometry() override;

    bool Regenerate(HsDocument& part) override;
    LONG BodyCount(LONG kind) override;
    LONG GetBodies(LONG kind, LONG capacity, IBody2** bodies) override;
    HRESULT GetBodiesVariant(LONG kind, VARIANT* bodies) override;
    LONG FeatureFaceCount(const HsFeature& feature) override;
    LONG GetFeatureFaces(const HsFeature& feature, LONG capacity, IFace** faces) override;
    bool MassProperties(double values[12]) override;
    IDispatch* Locate(const HsLocator& locator) override;
    long FaceCount() override;

    // The part's first solid body, or null before a rebuild made one.
    HsBrepBody* Body() const { return solids_ > 0 ? bodies_.front().get() : nullptr; }
    // Every solid body, in the order of the result's solids.
    std::vector<HsBrepBody*> Bodies() const;
    // The solid a built feature added or removed in the last rebuild, or null.
    const HsBrepTool* ToolOf(const std::wstring& feature) const;
    // The shape made so far, after the last rebuild.
    const TopoDS_Shape& Shape() const { return shape_; }

    // False: every rebuild runs every built feature's step from the start.
    void SetIncremental(bool incremental);
    bool IsIncremental() const { return incremental_; }
    // Modelling steps run, Booleans run for owed cuts, mass properties evaluated, and
    // rebuilds asked for.
    long StepsRun() const { return stepsRun_; }
    long CutsRun() const { return cutsRun_; }
    long VolumesMeasured() const { return volumesMeasured_; }
    long Regenerations() const { return regenerations_; }
    void ResetCounters() { stepsRun_ = cutsRun_ = volumesMeasured_ = regenerations_ = 0; }

private:
    struct State;
    struct Record;
    class Source;
    using Snapshot = std::shared_ptr<const HsBrepHistory>;
    using StatePtr = std::shared_ptr<State>;
    bool RunStep(HsFeature& feature, HsStepContext& context);
    // The feature's built state over `input`, from the store or by running its step.
    Record& Build(HsFeature& feature, const StatePtr& input);
    // The shape of a state, made (and kept) when first asked for; null for none.
    Snapshot Make(const StatePtr& state);
    bool CutOwed(HsBrepHistory& history, const std::vector<State*>& owed);
    void IndexFaces();
    const std::vector<HsBrepFace*>& FacesOf(const HsFeature& feature) const;
    std::vector<HsBrepStep> steps_;
    std::map<std::wstring, size_t> stepByName_;
    std::map<const HsFeature*, std::unique_ptr<Record>> records_;
    std::map<std::wstring, std::vector<HsBrepFace*>> facesByFeature_;
    bool incremental_ = true;
    long stepsRun_ = 0;
    long cutsRun_ = 0;
    long volumesMeasured_ = 0;
    long regenerations_ = 0;
    std::vector<HsOwned<HsBrepBody>> bodies_; // bodies_[0] always exists
    size_t solids_ = 0;
    TopoDS_Shape shape_;
    HsBrepTools tools_;
};
