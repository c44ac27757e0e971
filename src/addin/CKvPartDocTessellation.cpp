// The part wrapper's body tessellation into the records of CKvTessRecords.h.
#include "addin/CKvPartDoc.h"

#include <vector>

#include "addin/CKvTessRecords.h"

namespace {

// One triangle of the facet's first three distinct vertices; null when it has fewer.
CKvTessTriangle* FacetTriangle(IKvTessellation* tessellation, LONG facet) {
    LONG fins[3] = {-1, -1, -1};
    if (FAILED(tessellation->GetFacetFins(facet, fins))) return nullptr;
    CKvTessPoint* points[3] = {nullptr, nullptr, nullptr};
    int distinct = 0;
    for (LONG fin : fins) {
        LONG ends[2] = {-1, -1};
        if (fin < 0 || FAILED(tessellation->GetFinVertices(fin, ends))) continue;
        // Neighbouring fins share vertices. Fins with ends 7-8, 8-9 and 9-7 offer six ends, of
        // which 7, 8 and 9 are kept in the order first met.
        for (LONG vertex : ends) {
            if (distinct == 3 || vertex < 0) continue;
            bool known = false;
            for (int i = 0; i < distinct && !known; ++i) known = points[i]->GetId() == vertex;
            if (known) continue;
            double xyz[3] = {};
            if (FAILED(tessellation->GetVertexPoint(vertex, xyz))) continue;
            points[distinct] = new CKvTessPoint(xyz[0], xyz[1], xyz[2]);
            points[distinct++]->SetId(vertex);
        }
    }
    // No triangle has taken the points yet, so they must be deleted here.
    if (distinct < 3) {
        for (int i = 0; i < distinct; ++i) delete points[i];
        return nullptr;
    }
    auto* triangle = new CKvTessTriangle(points[0], points[1], points[2]);
    triangle->SetId(facet);
    return triangle;
}

CKvTessFace* FaceRecord(IKvTessellation* tessellation, IFace* face) {
    auto* record = new CKvTessFace;
    LONG id = 0;
    // A face without a positive identifier keeps the record's initial -1.
    if (SUCCEEDED(face->GetFaceId(&id)) && id > 0) record->SetId(id);
    LONG count = 0;
    // The first call passes no buffer and asks for the count alone; the second fills a buffer of
    // that size.
    if (FAILED(tessellation->GetFaceFacets(face, 0, nullptr, &count)) || count < 1) return record;
    std::vector<LONG> facets(static_cast<size_t>(count), -1);
    LONG filled = 0;
    if (FAILED(tessellation->GetFaceFacets(face, count, facets.data(), &filled))) return record;
    // A facet that yields no triangle arrives as null, which Add ignores, so the record can hold
    // fewer triangles than the face has facets.
    for (LONG i = 0; i < std::min(filled, count); ++i)
        record->Add(FacetTriangle(tessellation, facets[static_cast<size_t>(i)]));
    return record;
}

} // namespace

// Tessellates the body once, then walks its faces and builds one record for each. The caller owns
// the result and must delete it, which also deletes its faces, triangles and points. A body
// without faces gives an empty record, not null.
CKvTessBody* CKvPartDoc::TessellateBody(IBody2* body, double chordTolerance) {
    if (!body) return nullptr;
    IKvTessellation* tessellation = nullptr;
    if (FAILED(body->IGetTessellation(0, nullptr, &tessellation)) || !tessellation) return nullptr;
    // The options are set before Tessellate, which does the work they govern.
    tessellation->put_NeedErrorList(1);
    tessellation->put_NeedVertexNormals(1);
    tessellation->put_NeedFaceFacetMap(1);
    tessellation->put_CurveChordTolerance(chordTolerance);
    VARIANT_BOOL done = 0;
    // A successful call is not enough: the host must also report the work as done.
    if (FAILED(tessellation->Tessellate(&done)) || !done) {
        tessellation->Release();
        return nullptr;
    }
    auto* record = new CKvTessBody;
    IFace* face = nullptr;
    if (FAILED(body->IGetFirstFace(&face))) face = nullptr;
    while (face) {
        record->Add(FaceRecord(tessellation, face));
        IFace* next = nullptr;
        // The next face is asked for before this one is released. A failed step ends the walk and
        // keeps the faces recorded so far.
        const HRESULT hr = face->IGetNextFace(&next);
        face->Release();
        face = SUCCEEDED(hr) ? next : nullptr;
    }
    tessellation->Release();
    return record;
}
