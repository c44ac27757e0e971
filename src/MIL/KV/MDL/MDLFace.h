// Handle over one host face: its sense against its surface, box and parameter bounds,
// closest points and an on-face test, area, surface, body, loops and edges, a sheet
// body made of it, its tessellation and its extreme point in a direction.
#pragma once

#include <memory>

#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"
#include "MIL/KV/MDL/MDLEntity.h"
#include "MIL/KV/MDL/MDLEntityList.h"
#include "MIL/KV/MDL/MILResult.h"

class MDLFace : public MDLHandle<IFace> {
public:
    MDL_HANDLE_MEMBERS(MDLFace, IFace)
    IFace* GetIFace() const { return Get(); }

    MILResult<MDLEntity> GetEntity() const;
    // Flag 1 when the face runs against its surface.
    MILResult<bool> GetSense() const;
    MILResult<MILBox> GetBox() const;
    // u low, u high, v low, v high into bounds (four doubles).
    MILResult<bool> GetUVBounds(double* bounds) const;
    MILResult<MILPosition> GetClosestPointOn(const MILPosition& point) const;
    // Flag 1 when the point lies on the face within the position tolerance; with the
    // boundary flag set, a point on one of its edges counts as not on the face.
    MILResult<bool> IsOnFace(const MILPosition& point, unsigned char boundary) const;
    MILResult<double> GetArea() const;
    // Asks the error hook a yes/no question about this face (1 while none is installed).
    MILResult<bool> AskHook() const;
    MILResult<MDLSurface> GetSurface() const;
    MILResult<MDLFace> GetNext() const;
    MILResult<MDLBody> GetBody() const;
    MILResult<MDLLoop> GetFirstLoop() const;
    // Appends every loop; the value is the face's loop count.
    MILResult<int> GetAllLoops(MDLEntityList& list) const;
    MILResult<int> GetNumEdges() const;
    // Appends every edge; the value is the list's count afterwards.
    MILResult<int> GetEdges(MDLEntityList& list) const;
    MILResult<bool> RemoveRedundantTopology() const;
    MILResult<MDLBody> CreateSheetBody() const;
    // Three corners per triangle into a new array the caller owns; the value is the
    // number of triangles.
    MILResult<int> GetTessTriangles(std::unique_ptr<MILPosition[]>* corners) const;
    // The point of the face farthest in the direction; the two middle arguments are not read.
    MILResult<bool> GetFaceExtreme(const MILVector& direction, int unused1, int unused2,
                                   MILPosition& point) const;
};
