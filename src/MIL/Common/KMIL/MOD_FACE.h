// The user level's handle on a host face: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_ENTITY.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"
#include "MIL/Common/KMIL/MOD_SURFACE.h"

// Most accessors forward to m_face and unwrap the result with GetValue, so a caller cannot tell a
// failed call from a genuine zero, false or default point. The geometric queries that need more
// than one host call are built on these accessors and hold no state of their own.
class MOD_FACE {
public:
    MOD_FACE(IFace* p = nullptr) : m_face(p) {}
    MOD_FACE(const MILFace& handle) : m_face(handle) {}
    bool is_null() const { return !m_face.IsValid(); }
    // The raw pointer without a reference; valid while some handle holds the object.
    IFace* host_face() const {
        // The pointer comes back without the copy's reference, so m_face is what keeps it valid
        // here; a pointer taken from a temporary MOD_FACE needs another holder.
        const MDLFace copy = m_face;
        return copy.Get();
    }
    // The raw pointer with a reference the caller owns.
    IFace* host_face_addref() const { return SafeAddRef(host_face()); }

    MOD_ENTITY entity() const { return m_face.GetEntity(); }
    // The constructor of MOD_SURFACE is not explicit, so the common-level handle converts on
    // return. Making it explicit would break this line.
    MOD_SURFACE surface() const { return m_face.GetSurface(); }
    MOD_BODY body() const;
    MOD_BODY create_sheet_body() const;
    int kind() const;
    bool surface_kind(int& kindClass, bool& simplified) const;
    bool analytic_params(int& kindClass, bool& flag, MILPosition& position, MILUnitVector& direction,
                         double& first, double& second) const;
    // The outputs mean something only when this returns true. offset_from asks the surface for its
    // plane first and falls back to this call.
    bool plane_params(MILPosition& root, MILUnitVector& normal) const {
        return m_face.GetPlaneParams(root, normal).GetValue();
    }
    bool cone_params(MILPosition& root, double& radius, double& halfAngle, MILUnitVector& axis) const {
        return m_face.GetConeParams(root, radius, halfAngle, axis).GetValue();
    }
    bool torus_params(MILPosition& centre, double& first, double& second, MILUnitVector& axis) const {
        return m_face.GetTorusParams(centre, first, second, axis).GetValue();
    }
    bool sphere_params(MILPosition& centre, double& radius) const {
        return m_face.GetSphereParams(centre, radius).GetValue();
    }
    MILBox box(MILBox* out = nullptr) const;
    // The parameter is unnamed and has no effect; the same area comes back whatever is passed.
    double area(double = 0.0) const { return m_face.GetArea().GetValue(); }
    bool sense() const { return m_face.GetSense().GetValue(); }
    MILPosition closest_point(const MILPosition& point) const {
        return m_face.GetClosestPointOn(point).GetValue();
    }
    MILUnitVector plane_normal() const { return m_face.GetPlaneNormal().GetValue(); }
    MILUnitVector normal_at(const MILPosition& point) const { return m_face.GetNormalAt(point).GetValue(); }
    // The option goes straight to IsOnFace; contains_uv and offset_from both pass false.
    bool contains_point(const MILPosition& point, bool option) const {
        return m_face.IsOnFace(point, option).GetValue();
    }
    // Needs room for four doubles, which the callers read as u low, u high, v low, v high. They
    // zero the array first, so a range that was not filled in shows up as empty.
    bool uv_bounds(double* bounds) const;
    bool eval_at_mid_uv(double& u, double& v, MILPosition& point, MILUnitVector& normal) const;
    // A failed count reads as 0, so a test such as num_edges() <= 2 also holds when the host gives
    // no answer.
    int num_edges() const { return m_face.GetNumEdges().GetValue(); }
    int edges(MDLEntityList& list) const { return m_face.GetEdges(list).GetValue(); }
    int vertices(MDLEntityList& list) const { return m_face.GetVertices(list).GetValue(); }
    int num_valid_loops() const { return m_face.GetNumValidLoops().GetValue(); }
    int num_outer_loops() const { return m_face.GetNumOuterLoops().GetValue(); }
    int num_inner_loops() const { return m_face.GetNumInnerLoops().GetValue(); }
    // The result is dropped, so the caller has only the list itself to go by.
    void valid_loops(MDLEntityList& list) const { m_face.GetValidLoops(list); }
    // Both lists are required here, unlike in faces_across_loops, which takes them as pointers.
    void outer_and_inner_loops(MDLEntityList& outer, MDLEntityList& inner) const {
        m_face.GetOuterAndInnerLoops(&outer, &inner);
    }
    void outer_and_inner_coedges(MDLEntityList& outer, MDLEntityList& inner) const {
        m_face.GetOuterAndInnerCoEdges(&outer, &inner);
    }
    MOD_LOOP outer_loop() const { return m_face.GetOuterLoop(); }
    MOD_LOOP first_valid_loop() const { return m_face.GetFirstValidLoop(); }
    // The face's coedges; a given list is replaced by them.
    int coedges(MDLEntityList* list) const;
    int faces_across_loops(MDLEntityList& list, MDLEntityList* outer, MDLEntityList* inner) const;
    // Further names of faces_across_loops.
    int adjacent_faces(MDLEntityList& list, MDLEntityList* outer, MDLEntityList* inner) const {
        return faces_across_loops(list, outer, inner);
    }
    int neighbour_faces(MDLEntityList& list, MDLEntityList* outer, MDLEntityList* inner) const {
        return faces_across_loops(list, outer, inner);
    }
    bool cone_extent(MILPosition& a, MILPosition& b, double& ra, double& rb) const {
        return m_face.GetConeExtent(a, b, ra, rb).GetValue();
    }
    bool torus_extent(MILPosition& a, MILPosition& b, double& ra, double& rb) const {
        return m_face.GetTorusExtent(a, b, ra, rb).GetValue();
    }
    bool revolved_extent(MILPosition& a, MILPosition& b, double& ra, double& rb) const {
        return m_face.GetRevolvedExtent(a, b, ra, rb).GetValue();
    }
    int zero() const { return 0; }
    MOD_ENTITY_LIST common_coedges(const MOD_FACE& other) const;
    // A null coedge means that no common one was found; junction_with and offset_from both depend
    // on testing for it.
    MOD_COEDGE first_common_coedge(const MOD_FACE& other, MOD_LOOP* loop = nullptr) const;
    int common_coedge_index(const MOD_FACE& other) const;
    bool touches(const MOD_FACE& other, bool byVertex) const;
    // No success flag reaches the caller, so the point should hold a sensible value before the
    // call.
    void extreme_point(const MILVector& direction, MILPosition& point) const {
        m_face.GetFaceExtreme(direction, 0, 0, point);
    }
    // A point inside the face; the origin when the face gives none.
    MILPosition interior_point() const { return m_face.GetInteriorPoint().GetValue(); }
    bool is_planar() const { return m_face.IsPlanar().GetValue(); }
    // Makes the same host call as interior_point, so the two must stay in step.
    MILPosition face_point() const { return m_face.GetInteriorPoint().GetValue(); }
    // A failure reads as 0.0, which looks the same as a point lying on the face.
    double distance_to(const MILPosition& point) const { return m_face.GetDistanceTo(point).GetValue(); }

protected:
    MILFace m_face;
};
