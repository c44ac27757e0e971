// A part's geometry made by its features: each top-level feature that the part has
// built (not suppressed, not rolled back) runs, in tree order, the step given for it
// by name here or else its feature type's step (HsFeatureType::Step), on its
// committed values. Every solid of the result is one body. A feature whose committed
// values its type refuses, or whose step the kernel cannot build, gets a non-zero
// status and fails the rebuild. Faces belong to the feature whose step made them
// (HsBrepHistory), so a feature answers its own faces; a feature that added or
// removed material keeps its tool solid (ToolOf) for patterns and mirrors.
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
#include <memory>
#include <string>
#include <vector>

#include "hostsim/HsPartGeometry.h"
#include "hostsim/brep/HsBrepFixtures.h"
#include "hostsim/brep/HsBrepStep.h"

// One feature's modelling step: extends the history (null before the first solid)
// and answers false when the kernel cannot build it.
using HsBrepStepFn =
    std::function<bool(std::unique_ptr<HsBrepHistory>& history, const std::wstring& feature)>;

struct HsBrepStep {
    std::wstring feature;
    HsBrepStepFn run;
};

namespace HsBrepSteps {
// A box with a corner at the origin: starts the part (replaces what was there).
HsBrepStepFn Box(double x, double y, double z);
// Cubes of the given edge lengths side by side along x, a unit apart: one solid body each.
HsBrepStepFn Cubes(const std::vector<double>& edges);
// A round hole along z through everything, centred at (x, y).
HsBrepStepFn Hole(double x, double y, double radius);
// Fillets or chamfers the edges along z at the corners of the part's box.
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

private:
    bool RunStep(HsFeature& feature, std::unique_ptr<HsBrepHistory>& history);
    std::vector<HsBrepFace*> FacesOf(const HsFeature& feature) const;
    std::vector<HsBrepStep> steps_;
    std::vector<HsOwned<HsBrepBody>> bodies_; // bodies_[0] always exists
    size_t solids_ = 0;
    TopoDS_Shape shape_;
    HsBrepTools tools_;
};
