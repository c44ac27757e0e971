// modKvRib: the adapter of a rib ("Rib"). Ten parameters: flags 1 (draft) to 5, the
// draft angle, the thickness, options 8 and 9 of the second interface and option 10,
// which flags 4 and 5 give. The rib data interface is held from construction to
// destruction, the second interface within one read or write. A write puts options 8
// and 9 only when the last read reached the second interface, option 9 only when
// option 8 is 1 (as it is read), and stops with false, before the modify call, at the
// first put the host refuses.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/RibData.h"

class modKvRib : public modKvFeature {
public:
    explicit modKvRib(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;

    // 2 with flag 4, else 1 with flag 5, else 0.
    long ComputeParam10() const;

    modParam<bool> GetDraftFlag() const { return flags[0]; }
    void SetDraftFlag(modParam<bool> p) { flags[0] = p; }
    modParam<bool> GetParam2() const { return flags[1]; }
    void SetParam2(modParam<bool> p) { flags[1] = p; }
    void SetParam3(modParam<bool> p) { flags[2] = p; }
    void SetParam4(modParam<bool> p) { flags[3] = p; }
    void SetParam5(modParam<bool> p) { flags[4] = p; }
    modParam<double> GetDraftAngle() const { return draftAngle; }
    void SetDraftAngle(modParam<double> p) { draftAngle = p; }
    modParam<double> GetThickness() const { return thickness; }
    void SetThickness(modParam<double> p) { thickness = p; }
    void SetParam8(modParam<long> p) { param8 = p; }
    void SetParam9(modParam<long> p) { param9 = p; }
    void SetParam10(modParam<long> p) { param10 = p; }

private:
    IKvRibData* data = nullptr;
    modParam<bool> flags[5]{{false, 3}, {true, 3}, {false, 3}, {false, 3}, {false, 3}};
    modParam<double> draftAngle{0.0, 3};
    modParam<double> thickness{0.0, 3};
    modParam<long> param8{0, 3};
    modParam<long> param9{0, 3};
    modParam<long> param10{0, 3};
    // The last read reached the second interface.
    bool secondRead = false;
};
