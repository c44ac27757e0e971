// modKvDome: the adapter of a dome ("Dome"). Three parameters: options 1 and 2 and
// the distance. The dome data interface is held from construction to destruction;
// the extended interface only within one comparison step. Geometry compares the edge
// reference, the sketch reference (a sketch or a sketch point) and the faces, inside
// both grants; a refused grant gives 0.0.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/DomeData.h"

class modKvDome : public modKvFeature {
public:
    explicit modKvDome(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    bool CompareEdgeReference(modKvDome* other, nrReportList* list);
    bool CompareSketchReference(modKvDome* other, nrReportList* list);
    double CompareFaces(modKvDome* other, nrReportList* list);

    void SetParam1(modParam<bool> p) { param1 = p; }
    void SetParam2(modParam<bool> p) { param2 = p; }
    modParam<double> GetDistance() const { return distance; }
    void SetDistance(modParam<double> p) { distance = p; }

private:
    IKvDomeDataEx* Extended() const;

    IKvDomeData* data = nullptr;
    modParam<bool> param1;
    modParam<bool> param2;
    modParam<double> distance;
};
