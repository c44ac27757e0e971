// Handle over one host edge: its curve and parameter range, points and tangents along
// it, its length, coedges, faces, end vertices and closest points. Every operation
// tests the handle and each host call and reports failures (MILErrorHook.h).
#pragma once

#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/KV/MDL/MDLEntity.h"
#include "MIL/KV/MDL/MDLEntityList.h"
#include "MIL/KV/MDL/MILResult.h"

class MDLEdge : public MDLHandle<IEdge> {
public:
    MDL_HANDLE_MEMBERS(MDLEdge, IEdge)
    IEdge* GetIEdge() const { return Get(); }

    // Room the curve-parameter array of GetCurveParams needs.
    static constexpr int CurveParamsSize = 12;

    MILResult<MDLEntity> GetEntity() const;
    MILResult<MDLCurve> GetCurve() const;
    // Start point (0-2), end point (3-5), start and end parameter (6, 7) into params,
    // which holds CurveParamsSize doubles.
    MILResult<bool> GetCurveParams(double* params) const;
    // Each output optional.
    MILResult<bool> GetStartEndParamsPos(double* startParam, double* endParam, MILPosition* startPoint,
                                         MILPosition* endPoint) const;
    // The point and unit tangent at a curve parameter; each output optional.
    MILResult<bool> GetParamInfo(double t, MILPosition* point, MILUnitVector* tangent) const;
    MILResult<double> GetLength() const;
    MILResult<MDLCoEdge> GetFirstCoEdge() const;
    // Appends every coedge; the value is the list's count afterwards.
    MILResult<int> GetAllCoEdges(MDLEntityList& list) const;
    MILResult<bool> GetAdjFaces(MDLFace& first, MDLFace& second) const;
    // The closest point of the edge and its curve parameter.
    MILResult<bool> GetClosestPointOn(const MILPosition& point, MILPosition& closest, double& param) const;
    // Flag 1 when the host places the point on the edge; never reports.
    MILResult<bool> ContainsPoint(const MILPosition& point) const;
    MILResult<bool> EdgeInFaceSense(const MDLFace& face) const;
    MILResult<MDLVertex> GetStartVertex() const;
    MILResult<MDLVertex> GetEndVertex() const;
    // The empty box, without a host call.
    MILResult<MILBox> GetBox() const;
    // Flag 1 when the edge is open (its ends do not meet).
    MILResult<bool> AnswersNo() const;
};
