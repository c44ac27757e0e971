/*
 * Meshes a fixed list of faces with the kernel's incremental mesher and answers questions about
 * the result by index. Tessellate fills tables that chain together: a face leads to its facets, a
 * facet to three fins, a fin to two vertices and a vertex to its point. Facet, fin and vertex
 * indices start at zero and run on across all the faces, and a new run discards the earlier ones.
 * A change of tolerance takes effect at the next Tessellate.
 */
#include "hostsim/brep/HsBrepTessellation.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <algorithm>

HsBrepTessellation::HsBrepTessellation(std::vector<HsBrepFace*> faces, std::shared_ptr<const void> keep)
    : HsComObject<IKvTessellation>("IKvTessellation"), faces_(std::move(faces)), keep_(std::move(keep)) {}

ULONG HsBrepTessellation::Release() {
    const ULONG left = HsComObject<IKvTessellation>::Release();
    if (left == 0) keep_.reset(); // let go: the faces may go with their shape
    return left;
}

HRESULT HsBrepTessellation::put_NeedErrorList(VARIANT_BOOL) {
    HS_FAULT("IKvTessellation::put_NeedErrorList");
    return S_OK;
}

HRESULT HsBrepTessellation::put_NeedVertexNormals(VARIANT_BOOL) {
    HS_FAULT("IKvTessellation::put_NeedVertexNormals");
    return S_OK;
}

// The switch only opens or closes GetFaceFacets. Tessellate records the facets of each face either
// way, so it may also be turned on after the run.
HRESULT HsBrepTessellation::put_NeedFaceFacetMap(VARIANT_BOOL on) {
    HS_FAULT("IKvTessellation::put_NeedFaceFacetMap");
    faceFacetMap_ = on != 0;
    return S_OK;
}

HRESULT HsBrepTessellation::put_CurveChordTolerance(double tolerance) {
    HS_FAULT("IKvTessellation::put_CurveChordTolerance");
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(tolerance > 0)) return E_INVALIDARG;
    chord_ = tolerance;
    return S_OK;
}

HRESULT HsBrepTessellation::get_CurveChordTolerance(double* tolerance) {
    HS_CHECK_OUT(tolerance);
    HS_FAULT("IKvTessellation::get_CurveChordTolerance");
    *tolerance = chord_;
    return S_OK;
}

// Meshes each face on its own. A face that gets no mesh or makes the kernel throw does not stop
// the others: done becomes 0, while the call still returns S_OK.
HRESULT HsBrepTessellation::Tessellate(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvTessellation::Tessellate");
    facetsOfFace_.assign(faces_.size(), {});
    facets_.clear();
    fins_.clear();
    vertices_.clear();
    bool all = true;
    for (size_t f = 0; f < faces_.size(); ++f) {
        try {
            const TopoDS_Face face = TopoDS::Face(BRepBuilderAPI_Copy(faces_[f]->Shape()).Shape());
            // The chord tolerance is an absolute distance, as the relative flag is false; 0.5 is
            // the angular limit in radians.
            BRepMesh_IncrementalMesh(face, chord_, false, 0.5, false);
            TopLoc_Location location;
            Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, location);
            if (mesh.IsNull()) {
                all = false;
                continue;
            }
            // The mesh counts its nodes from 1 within the face, so base shifts them into the
            // shared table. Faces that meet along an edge each bring their own vertices there.
            const LONG base = static_cast<LONG>(vertices_.size());
            for (int i = 1; i <= mesh->NbNodes(); ++i)
                vertices_.push_back(mesh->Node(i).Transformed(location.Transformation()));
            for (int t = 1; t <= mesh->NbTriangles(); ++t) {
                int n[3];
                mesh->Triangle(t).Get(n[0], n[1], n[2]);
                if (face.Orientation() == TopAbs_REVERSED) std::swap(n[1], n[2]);
                std::array<LONG, 3> fins;
                for (int k = 0; k < 3; ++k) {
                    fins[k] = static_cast<LONG>(fins_.size());
                    // Each fin runs from one corner to the next, and the last returns to the
                    // first. With base 10 and nodes 3, 5, 4 the fins are 12-14, 14-13 and 13-12.
                    fins_.push_back({base + n[k] - 1, base + n[(k + 1) % 3] - 1});
                }
                facetsOfFace_[f].push_back(static_cast<LONG>(facets_.size()));
                facets_.push_back(fins);
            }
        } catch (const Standard_Failure&) {
            all = false;
        }
    }
    *done = all ? 1 : 0;
    return S_OK;
}

HRESULT HsBrepTessellation::GetFaceFacets(IFace* face, LONG capacity, LONG* facets, LONG* count) {
    HS_CHECK_OUT(count);
    if (capacity > 0 && !facets) return E_POINTER;
    HS_FAULT("IKvTessellation::GetFaceFacets");
    if (!faceFacetMap_) return E_FAIL;
    auto at = std::find(faces_.begin(), faces_.end(), HsBrepFaceOf(face));
    // The map is empty until Tessellate has run, so a known face is refused before that too.
    if (at == faces_.end() || facetsOfFace_.empty()) return E_INVALIDARG;
    const std::vector<LONG>& list = facetsOfFace_[at - faces_.begin()];
    // A capacity below 1 asks for the size alone. For a face with 12 facets, capacity 0 gives a
    // count of 12, and capacity 5 writes five facets and gives 5.
    LONG n = 0;
    for (; n < capacity && n < static_cast<LONG>(list.size()); ++n)
        facets[n] = list[n];
    *count = capacity < 1 ? static_cast<LONG>(list.size()) : n;
    return S_OK;
}

HRESULT HsBrepTessellation::GetFacetFins(LONG facet, LONG* fins) {
    HS_CHECK_OUT(fins);
    HS_FAULT("IKvTessellation::GetFacetFins");
    if (facet < 0 || facet >= static_cast<LONG>(facets_.size())) return E_INVALIDARG;
    std::copy(facets_[facet].begin(), facets_[facet].end(), fins);
    return S_OK;
}

HRESULT HsBrepTessellation::GetFinVertices(LONG fin, LONG* vertices) {
    HS_CHECK_OUT(vertices);
    HS_FAULT("IKvTessellation::GetFinVertices");
    if (fin < 0 || fin >= static_cast<LONG>(fins_.size())) return E_INVALIDARG;
    vertices[0] = fins_[fin][0];
    vertices[1] = fins_[fin][1];
    return S_OK;
}

HRESULT HsBrepTessellation::GetVertexPoint(LONG vertex, double* point) {
    HS_CHECK_OUT(point);
    HS_FAULT("IKvTessellation::GetVertexPoint");
    if (vertex < 0 || vertex >= static_cast<LONG>(vertices_.size())) return E_INVALIDARG;
    HsBrepUtil::Put(vertices_[vertex].XYZ(), point);
    return S_OK;
}
