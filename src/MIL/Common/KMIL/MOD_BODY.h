// The user level's handle on a host body: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILBody.h"

class MOD_FACE;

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
    // Hands the value to the host body, which keeps it; the host's status, unchecked.
    HRESULT pass_to_host(LONG value) const;

protected:
    MILBody m_body;
};
