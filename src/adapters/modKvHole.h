// modKvHole: the adapter of a simple hole ("SketchHole"): depth, diameter, draft
// angle and its flag 4, the draft flag, the end condition and the two options of
// end condition 5 (flag 8 through the second data interface). Holes compare by
// parameters and by their profile circle: its centre and normal in model space.
// A write stops with false, before the modify call, at the first put the host
// refuses; flags 7 and 8 are written only for end condition 5, flag 8 only when the
// last read reached the second interface.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/SimpleHoleData.h"

class modKvHole : public modKvFeature {
public:
    explicit modKvHole(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    void SetParameters(modParam<double> diameter, modParam<double> depth, modParam<double> draftAngle,
                       modParam<bool> flag4, modParam<bool> draftFlag, modParam<int> endCondition);
    modParam<double> GetDepth() const { return depth; }
    void SetDepth(modParam<double> p) { depth = p; }
    modParam<double> GetDiameter() const { return diameter; }
    void SetDiameter(modParam<double> p) { diameter = p; }
    modParam<double> GetDraftAngle() const { return draftAngle; }
    void SetDraftAngle(modParam<double> p) { draftAngle = p; }
    modParam<bool> GetParam4() const { return flag4; }
    void SetParam4(modParam<bool> p) { flag4 = p; }
    modParam<bool> GetDraftFlag() const { return draftFlag; }
    void SetDraftFlag(modParam<bool> p) { draftFlag = p; }
    modParam<int> GetEndCondition() const { return endCondition; }
    void SetEndCondition(modParam<int> p) { endCondition = p; }
    modParam<bool> GetParam7() const { return flag7; }
    void SetParam7(modParam<bool> p) { flag7 = p; }
    modParam<bool> GetParam8() const { return flag8; }
    void SetParam8(modParam<bool> p) { flag8 = p; }

private:
    IKvSimpleHoleData* data = nullptr;
    modParam<double> depth;
    modParam<double> diameter;
    modParam<double> draftAngle;
    modParam<bool> flag4;
    modParam<bool> draftFlag;
    modParam<int> endCondition;
    modParam<bool> flag7;
    modParam<bool> flag8;
    // The last read reached the second data interface.
    bool secondRead = false;
};

// The profile of a hole feature: the sketch of its first "ProfileFeature"
// sub-feature, that sketch's first arc, and the arc's centre point. Each is a new
// reference, or null (also for a null feature).
ISketch* GetHoleProfileSketch(IFeature* feature);
IKvSketchArc* GetHoleProfileArc(IFeature* feature);
ISketchPoint* GetHoleCentrePoint(IFeature* feature);
