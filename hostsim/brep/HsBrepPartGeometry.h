// A part's geometry made by its features: each feature that the part has built
// (not suppressed, not rolled back) runs its modelling step in tree order, and the
// result is the part's one solid body. A step that the kernel cannot build gives
// its feature a non-zero status and fails the rebuild. Faces belong to the feature
// whose step made them (HsBrepHistory), so a feature answers its own faces.
//
// The body object stays the same across rebuilds (its shape is replaced), so a
// caller's body pointer stays valid; its faces are new after every rebuild and carry
// no attribute values (the old ones keep theirs and answer from the old shape).
// Entities of the body select themselves in the part (IKvEntity::SelectEntity).
//
//   auto geometry = std::make_unique<HsBrepPartGeometry>(std::vector<HsBrepStep>{
//       {L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},
//       {L"Hole1", HsBrepSteps::Hole(0.05, 0.04, 0.01)}});
//   part->SetGeometry(std::move(geometry));
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/HsPartGeometry.h"
#include "hostsim/brep/HsBrepFixtures.h"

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
// A round hole along z through everything, centred at (x, y).
HsBrepStepFn Hole(double x, double y, double radius);
// Fillets or chamfers the edges along z at the corners of the part's box.
HsBrepStepFn FilletEdgesAlongZ(double radius);
HsBrepStepFn ChamferEdgesAlongZ(double distance);
} // namespace HsBrepSteps

class HsBrepPartGeometry : public HsPartGeometry {
public:
    explicit HsBrepPartGeometry(std::vector<HsBrepStep> steps);
    ~HsBrepPartGeometry() override;

    bool Regenerate(HsDocument& part) override;
    LONG BodyCount(LONG kind) override;
    LONG GetBodies(LONG kind, LONG capacity, IBody2** bodies) override;
    HRESULT GetBodiesVariant(LONG kind, VARIANT* bodies) override;
    LONG FeatureFaceCount(const HsFeature& feature) override;
    LONG GetFeatureFaces(const HsFeature& feature, LONG capacity, IFace** faces) override;
    bool MassProperties(double values[12]) override;

    // The part's solid body, or null before a rebuild made one.
    HsBrepBody* Body() const { return hasSolid_ ? body_.get() : nullptr; }

private:
    std::vector<HsBrepFace*> FacesOf(const HsFeature& feature) const;
    std::vector<HsBrepStep> steps_;
    HsOwned<HsBrepBody> body_;
    bool hasSolid_ = false;
};
