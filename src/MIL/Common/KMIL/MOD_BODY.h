// The user level's handle on a host body: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILBody.h"

class MOD_FACE;
struct IKvModelDoc;

// |a − b| <= |a|·r.
bool MILRelativeEqual(double a, double b, double r);

class MOD_BODY {
public:
    MOD_BODY(IBody* p = nullptr) : m_body(p) {}
    MOD_BODY(const MILBody& handle) : m_body(handle) {}
    bool is_null() const { return !m_body.IsValid(); }
    // The raw pointer without a reference, for list insertion.
    IBody* entity_pointer() const { return host_body(); }
    // The raw pointer without a reference; valid while some handle holds the object.
    IBody* host_body() const {
        const MDLBody copy = m_body;
        return copy.Get();
    }

    MOD_FACE first_face() const;
    int num_faces() const { return m_body.GetNumFaces().GetValue(); }
    MILBox box() const { return m_body.GetBox().GetValue(); }
    int all_faces(MDLEntityList& list) const { return m_body.GetAllFaces(list).GetValue(); }
    int all_edges(MDLEntityList& list) const { return m_body.GetAllEdges(list).GetValue(); }
    int all_vertices(MDLEntityList& list) const { return m_body.GetAllVertices(list).GetValue(); }
    MOD_BODY copy() const { return MOD_BODY(m_body.Copy()); }
    bool mass_properties(MILPosition* centre, double* v1, double* v2, double* v3, double* v4, double* v5,
                         double* v6, double* v7, double* v8, double* v9) const {
        return m_body.GetMassProperties(centre, v1, v2, v3, v4, v5, v6, v7, v8, v9).GetValue();
    }
    void remove_redundant_topology() const { m_body.RemoveRedundantTopology(); }
    bool check() const { return m_body.Check().GetValue(); }
    bool delete_faces(const MDLEntityList& faces, bool option) const {
        return m_body.DeleteFaces(faces, option).GetValue();
    }
    void discard() const { m_body.Discard(); }
    bool reflect(const MILUnitVector& normal, const MILPosition& point) const {
        return m_body.Reflect(normal, point);
    }
    bool split_by_plane(const MILPosition& point, const MILVector& normal, MDLEntityList& front,
                        MDLEntityList& back) const {
        return m_body.SplitByPlane(point, normal, front, back).GetValue();
    }
    bool intersection_edges(const MOD_BODY& other, MDLEntityList& edges) const {
        return m_body.GetIntersectionEdges(other.m_body, edges).GetValue();
    }
    static MOD_BODY from_faces(const MDLEntityList& faces, bool flag) {
        return MOD_BODY(MILBody::CreateBodyFromFaces(faces, flag));
    }
    bool delete_faces_off(const MDLEntityList& faces) const { return delete_faces(faces, false); }
    bool delete_faces_on(const MDLEntityList& faces) const { return delete_faces(faces, true); }
    bool delete_blends(const MDLEntityList& faces) const { return m_body.DeleteBlends(faces).GetValue(); }
    bool intersects(const MOD_BODY& tool) const {
        MDLEntityList results;
        return m_body.Intersect(tool.m_body, results).GetValue() && results.GetCount() > 0;
    }
    // Split by the plane through the middle of the planar face's box along its normal there.
    bool split_by_face(const MOD_FACE& face, MDLEntityList& front, MDLEntityList& back) const;
    // The sum of the faces' areas; 0.0 for a null body.
    double area() const;
    bool mass_value(double& value) const {
        value = m_body.GetMassValue().GetValue();
        return value > 0;
    }
    MILPosition closest_point(const MILPosition& point, MOD_FACE& face) const;
    void intersect(const MOD_BODY& tool, MDLEntityList& results) const { m_body.Intersect(tool.m_body, results); }
    bool unite(const MOD_BODY& tool) const { return m_body.Unite(tool.m_body).IsValid(); }
    // Subtraction with a trial run on copies first; the body is left alone when the trial fails.
    bool subtract(const MOD_BODY& tool, MDLEntityList& results) const;
    // As subtract, and the trial must leave exactly the body itself (the tool does not split it).
    bool subtract_single(const MOD_BODY& tool, MDLEntityList& results) const;
    // The halves across the plane mirror each other: mass values within 1 %, centres
    // within the position tolerance. The halves are handed out on request as copies.
    bool is_mirror_symmetric(const MILUnitVector& normal, const MILPosition& point, MOD_BODY* half1 = nullptr,
                             MOD_BODY* half2 = nullptr) const;
    // Unites the tool into the body after a trial on copies; both must give one sound body.
    bool combine_checked(const MOD_BODY& tool) const;
    // A solid from a planar sheet: its outer loop swept along d by t, inner loops cut out.
    bool extrude_sheet(const MILVector& d, double t, MOD_BODY& result) const;

    // Fires the n rays from points along d at the body through the document's query;
    // found tells whether a face was hit, X the foot, on the line through reference
    // along d, of the face hit nearest to reference. False when the query fails or hits nothing.
    bool fire_rays(const MILVector& d, const MILPosition* points, int n, IKvModelDoc* document,
                   const MILPosition& reference, bool& found, MILPosition& x) const;

    // Hands (object, value) to the host body, which keeps them; false only for a null
    // body; nothing is handed without an object, and the host's answer is not looked at.
    bool pass_to_host(LONG value, IUnknown* object) const;
    bool pass_to_host_default(IUnknown* object) const { return pass_to_host(0, object); }

    // Kept for the handle's full set of operations; nothing calls them.
    bool answer_false() const { return false; }
    void do_nothing() const {}

protected:
    MILBody m_body;
};
