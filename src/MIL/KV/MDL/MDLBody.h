// Handle over one host solid or sheet body: box, mass properties, faces, edges and
// vertices, intersection edges, checks, transform and copy, and the operations that
// change it (face and blend deletion, a body from faces, Booleans). Changing
// operations run first on copies, so a refused change leaves this body untouched.
//
// Host references: every body the host hands back (copies, Boolean results) carries
// one reference, which the operation either keeps in a handle or gives back; no
// operation changes the reference count of this body or of the tool.
#pragma once

#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILTransform.h"
#include "MIL/KV/MDL/MDLEdge.h"
#include "MIL/KV/MDL/MDLEntity.h"
#include "MIL/KV/MDL/MDLEntityList.h"
#include "MIL/KV/MDL/MDLFace.h"
#include "MIL/KV/MDL/MILResult.h"

class MDLBody : public MDLHandle<IBody> {
public:
    MDL_HANDLE_MEMBERS(MDLBody, IBody)
    IBody* GetIBody() const { return Get(); }

    // Most result bodies one Boolean operation reads.
    static constexpr int MaxBooleanResults = 100;

    MILResult<MILBox> GetBox() const;
    // Density 1; the centre and the nine further values in the host's order, each output optional.
    MILResult<bool> GetMassProperties(MILPosition* centre, double* v1, double* v2, double* v3, double* v4,
                                      double* v5, double* v6, double* v7, double* v8, double* v9) const;
    MILResult<int> GetNumFaces() const;
    MILResult<MDLFace> GetFirstFace() const;
    // An empty edge handle, without a host call.
    MILResult<MDLEdge> GetNullEdge() const;
    // Appends every face (again when already there); the value is the number appended.
    MILResult<int> GetAllFaces(MDLEntityList& list) const;
    // Append each item once; the value is the list's count afterwards.
    MILResult<int> GetAllEdges(MDLEntityList& list) const;
    MILResult<int> GetAllVertices(MDLEntityList& list) const;
    // Appends the edges where the two bodies' boundaries meet.
    MILResult<bool> GetIntersectionEdges(const MDLBody& other, MDLEntityList& list) const;
    MILResult<bool> RemoveRedundantTopology() const;
    MILResult<bool> Trandform(MILTransform transform) const;
    MILResult<MDLBody> Copy() const;
    // answer: the host's check; the flag says whether the check could be made.
    MILResult<bool> MILCheck(bool& answer) const;
    // Flag 1 when the body has faces and each has a surface.
    MILResult<bool> CheckFaceSurfaces() const;
    // By faces while layer option 0 is set (its value at load), else the host's check.
    MILResult<bool> Check() const;
    // Need the delete-faces definition (DefineDelfasAttribDef).
    MILResult<bool> DeleteFaces(const MDLEntityList& faces, bool option) const;
    MILResult<bool> AnswerFalse(int) const;
    MILResult<bool> DeleteBlends(const MDLEntityList& faces) const;
    static MILResult<MDLBody> CreateBodyFromFaces(const MDLEntityList& faces);
    // The union made in this body; the value is a handle on it. A union that would
    // leave several bodies fails on the trial copies, this body untouched.
    MILResult<MDLBody> Unite(const MDLBody& other) const;
    // The resulting bodies are appended (each once) to results; when one fails its
    // check, those this call appended are removed again.
    MILResult<bool> Subtract(const MDLBody& other, MDLEntityList& results) const;
    MILResult<bool> Intersect(const MDLBody& other, MDLEntityList& results) const;
    // Moves the body so that point goes to the origin and direction to the z axis;
    // forward and inverse receive the two transforms.
    MILResult<bool> AlignWithAxis(const MILPosition& point, const MILVector& direction, MILTransform& forward,
                                  MILTransform& inverse) const;
    MILResult<bool> Discard() const;
    // The pieces of the body on the direction's side of the plane through point go to
    // inside, the rest to outside, cut by a cylinder of the layer's modeller (flag 1).
    // Code 0, flag 0 and no list changed when the modeller holds no host interface.
    // MDLBodySplit.cpp.
    MILResult<bool> SplitByTool(const MILPosition& point, const MILVector& direction, MDLEntityList& inside,
                                MDLEntityList& outside) const;

private:
    template <class Delete>
    MILResult<bool> DeleteMarked(const MDLEntityList& faces, Delete call, const char* failure,
                                 int line) const;
    MILResult<bool> CollectResults(IBody* const* bodies, int count, MDLEntityList& results,
                                   const char* failure, int line) const;
};
