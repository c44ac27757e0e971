// modKvDraft: the adapter of a draft ("Draft"). Six parameters: the kind (never
// written), the kind-3 option (written whenever the kind parameter holds 3), the
// flag, the angle, the option and the kind-1 flag (read only). The draft data
// interface is held from construction to destruction. A write stops with false,
// before the modify call, at the first put the host refuses. The draft's own faces
// are its listed faces (kind 0 and 2) or all the feature's faces (kinds 1 and 3).
#pragma once

#include "adapters/modKvFeature.h"
#include "host/DraftData.h"

class modKvDraft : public modKvFeature {
public:
    explicit modKvDraft(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    bool GetOwnFaces(LONG* count, IFace*** faces) override;

    modParam<int> GetDraftType() const { return draftType; }
    void SetDraftType(modParam<int> p) { draftType = p; }
    void SetParam2(modParam<short> p) { param2 = p; }
    void SetParam3(modParam<bool> p) { param3 = p; }
    modParam<double> GetAngle() const { return angle; }
    void SetAngle(modParam<double> p) { angle = p; }
    void SetParam5(modParam<short> p) { param5 = p; }
    void SetParam6(modParam<bool> p) { param6 = p; }

private:
    void CompareKind0(modKvDraft* other, nrReportList* list, double* compared, double* matched);
    void CompareKind1Or3(modKvDraft* other, nrReportList* list, double* compared, double* matched);

    IKvDraftData* data = nullptr;
    modParam<int> draftType{0, 3};
    modParam<short> param2{0, 3};
    modParam<bool> param3{false, 3};
    modParam<double> angle{0.0, 3};
    modParam<short> param5{0, 3};
    modParam<bool> param6{true, 3};
};
