/*
 * Answers questions about one host face by calling its interface and turning the raw output into
 * boxes, positions, handles and lists. Some answers take several steps: IsOnFace collects the
 * edges with GetEdges and asks each through MDLEdge before it compares closest points, and
 * GetFaceExtreme works on a temporary sheet body from CreateSheetBody. Loops and edges are fetched
 * in bulk into an array sized by a count asked for first, and every pointer received is released
 * after the list has taken its own reference.
 */
#include "MIL/KV/MDL/MDLFace.h"

#include <algorithm>
#include <vector>

#include "MIL/KV/MDL/MDLBody.h"
#include "MIL/KV/MDL/MDLEdge.h"
#include "MIL/KV/MDL/MDLLoop.h"
#include "MIL/KV/MDL/MDLSurface.h"

namespace {
constexpr char kMdlSourceFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLFace.cpp";
}
#include "MIL/KV/MDL/MDLReport.h"

MILResult<MDLEntity> MDLFace::GetEntity() const {
    return MDL_FETCH(MDLEntity, IKvAttributedEntity, MDLQueryEntity(Get(), out),
                     "KV API Failure: [ IFace::QueryInterface in MDLFace::GetEntity() ]");
}

MILResult<bool> MDLFace::GetSense() const {
    // Yes when the face runs against its surface, that is when the host answers 0.
    return MDL_ANSWER(
        Get()->FaceInSurfaceSense(out), [](VARIANT_BOOL v) { return v == 0; },
        "KV API Failure: [ IFace::FaceInSurfaceSense in MDLFace::GetSense() ]");
}

MILResult<MILBox> MDLFace::GetBox() const {
    MILResult<MILBox> r;
    if (!Get()) return MDL_NULL(r);
    double v[6];
    if (Get()->IGetBox(v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IFace::IGetBox in MDLFace::GetBox() ]");
    // The six doubles are two corner points, the first in v[0] to v[2] and the second in v[3] to
    // v[5].
    r.SetValue(MILBox(MILPosition(v), MILPosition(v + 3)));
    return r;
}

MILResult<bool> MDLFace::GetUVBounds(double* bounds) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    if (Get()->IGetUVBounds(bounds) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IFace::IGetUVBoundsin MDLFace::GetUVBounds() ]");
    r.SetValue(true);
    return r;
}

MILResult<MILPosition> MDLFace::GetClosestPointOn(const MILPosition& point) const {
    MILResult<MILPosition> r;
    if (!Get()) return MDL_NULL(r);
    double v[3];
    if (Get()->IGetClosestPointOn(point.X(), point.Y(), point.Z(), v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IFace::IGetClosestPointOn in MDLFace::GetClosestPointOn() ]");
    r.SetValue(MILPosition(v));
    return r;
}

MILResult<bool> MDLFace::IsOnFace(const MILPosition& point, unsigned char boundary) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // The edges are asked first, because a point on an edge would also pass the closest-point test
    // below. The first edge that contains the point ends the search with no value set in the
    // result.
    if (boundary) {
        MDLEntityList edges;
        GetEdges(edges);
        for (int i = 0; i < edges.GetCount(); ++i)
            if (MDLEdge(static_cast<IEdge*>(edges.GetAt(i))).ContainsPoint(point).GetValue()) return r;
    }
    double v[3];
    if (Get()->IGetClosestPointOn(point.X(), point.Y(), point.Z(), v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IFace::IGetClosestPointOn in MDLFace::IsOnFace() ]");
    // A point lies on the face when its closest point on the face is the point itself, as far as
    // the comparison of MILPosition tells them apart.
    r.SetValue(MILPosition(v) == point);
    return r;
}

MILResult<double> MDLFace::GetArea() const {
    return MDL_SCALAR(double, double, Get()->GetArea(out),
                      "KV API Failure: [ IFace::GetArea in MDLFace::GetArea() ]");
}

MILResult<bool> MDLFace::AskHook() const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // The hook receives the address of this handle object, not the host's face pointer, so it is
    // good only while the handle lives. Any answer other than 0 is a yes.
    r.SetValue(ReportToMILErrorHook(MIL_HOOK_FACE_QUESTION, reinterpret_cast<std::intptr_t>(this)) != 0);
    return r;
}

MILResult<MDLSurface> MDLFace::GetSurface() const {
    return MDL_FETCH(MDLSurface, ISurface, Get()->IGetSurface(out),
                     "KV API Failure: [ IFace::IGetSurface in MDLFace::GetSurface() ]");
}

MILResult<MDLFace> MDLFace::GetNext() const {
    return MDL_FETCH(MDLFace, IFace, Get()->IGetNextFace(out),
                     "KV API Failure: [ IFace::IGetNextFace in MDLFace::GetNext() ]");
}

MILResult<MDLBody> MDLFace::GetBody() const {
    return MDL_FETCH(MDLBody, IBody, Get()->IGetBody(out),
                     "KV API Failure: [ IFace::IGetBody in MDLFace::GetBody() ]");
}

MILResult<MDLLoop> MDLFace::GetFirstLoop() const {
    return MDL_FETCH(MDLLoop, ILoop, Get()->IGetFirstLoop(out),
                     "KV API Failure: [ IFace::IGetFirstLoop in MDLFace::GetFirstLoop() ]");
}

MILResult<int> MDLFace::GetAllLoops(MDLEntityList& list) const {
    MILResult<int> r;
    if (!Get()) return MDL_NULL(r);
    LONG count = 0;
    if (Get()->GetLoopCount(&count) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IFace::GetLoopCount in MDLFace::GetAllLoops() ]");
    // A face without loops is no failure; the list is left alone and no enumerator is asked for.
    if (count <= 0) return r;
    IEnumLoops* loops = nullptr;
    if (Get()->EnumLoops(&loops) != S_OK || !loops)
        return MDL_FAIL(r, "KV API Failure: [ IFace::EnumLoops in MDLFace::GetAllLoops() ]");
    // The slots start as null, so one the host did not fill is skipped by the append and the
    // release below.
    std::vector<ILoop*> fetched(static_cast<size_t>(count), nullptr);
    ULONG n = 0;
    const HRESULT hr = loops->Next(static_cast<ULONG>(count), fetched.data(), &n);
    loops->Release();
    // Only what the host says it fetched is read; all of it is given back on failure.
    n = std::min<ULONG>(n, static_cast<ULONG>(count));
    // n is at most count by now: a host that claims 5 for an array of 3 is read only up to 3. The
    // list is filled only after a full success, so a failed call adds nothing to it.
    if (hr == S_OK)
        for (ULONG i = 0; i < n; ++i)
            if (fetched[i]) list.Append(fetched[i]);
    // Runs on success and on failure alike: the list holds references of its own, and those that
    // came with the fetched pointers end here.
    for (ULONG i = 0; i < n; ++i)
        SafeRelease(fetched[i]);
    if (hr != S_OK) return MDL_FAIL(r, "KV API Failure: [ IFace::Next in MDLFace::GetAllLoops() ]");
    // This is the count the host gave, not the length of the list, which may have held items
    // before.
    r.SetValue(count);
    return r;
}

MILResult<int> MDLFace::GetNumEdges() const {
    return MDL_SCALAR(int, LONG, Get()->GetEdgeCount(out),
                      "KV API Failure: [ IFace::GetEdgeCount in MDLFace::GetNumEdges() ]");
}

MILResult<int> MDLFace::GetEdges(MDLEntityList& list) const {
    MILResult<int> r = GetNumEdges();
    if (r.GetCode() != MIL_RESULT_OK) return r;
    const int count = r.GetValue();
    // The result still carries the edge count from GetNumEdges; it is cleared so that the returns
    // below do not pass it on.
    r.SetValue(0);
    if (count <= 0) return r;
    std::vector<IEdge*> edges(static_cast<size_t>(count), nullptr);
    LONG written = 0;
    if (Get()->GetEdges(count, edges.data(), &written) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IFace::GetEdges in MDLFace::GetEdges() ]");
    // Brings the host's number into 0 to count before it is used as an index limit: for a count of
    // 4, an answer of 7 becomes 4 and -1 becomes 0.
    written = std::max<LONG>(0, std::min<LONG>(written, count));
    for (LONG i = 0; i < written; ++i) {
        if (!edges[i]) continue;
        list.Append(edges[i]);
        edges[i]->Release();
    }
    r.SetValue(list.GetCount());
    return r;
}

MILResult<bool> MDLFace::RemoveRedundantTopology() const {
    return MDL_ANSWER(
        Get()->RemoveRedundantTopology(out), [](VARIANT_BOOL v) { return v == 1; },
        "KV API Failure: [ IFace::RemoveRedundantTopology in MDLFace::RemoveRedundantTopology() ]");
}

MILResult<MDLBody> MDLFace::CreateSheetBody() const {
    return MDL_FETCH(MDLBody, IBody, Get()->ICreateSheetBody(out),
                     "KV API Failure: [ IFace::ICreateSheetBody in MDLFace::CreateSheetBody() ]");
}

MILResult<int> MDLFace::GetTessTriangles(std::unique_ptr<MILPosition[]>* corners) const {
    MILResult<int> r;
    if (!Get()) return MDL_NULL(r);
    LONG n = 0;
    if (Get()->GetTessTriangleCount(&n) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IFace::GetTessTriangleCount in MDLFace::GetTessTriangles() ]");
    // From here on the old array is gone: a failure below leaves corners empty, and so does a face
    // with no triangles, which still succeeds with the value 0.
    corners->reset();
    if (n > 0) {
        // Nine floats per triangle, three corners of three coordinates. Two triangles need 18
        // floats and give 6 points, the last one, k = 5, read from floats 15, 16 and 17.
        std::vector<float> floats(9 * static_cast<size_t>(n));
        if (Get()->IGetTessTriangles(1, floats.data()) != S_OK)
            return MDL_FAIL(r, "KV API Failure: [ IFace::IGetTessTriangles in MDLFace::GetTessTriangles() ]");
        std::unique_ptr<MILPosition[]> points(new MILPosition[3 * static_cast<size_t>(n)]);
        for (size_t k = 0; k < 3 * static_cast<size_t>(n); ++k)
            points[k] = MILPosition(floats[3 * k], floats[3 * k + 1], floats[3 * k + 2]);
        *corners = std::move(points);
    }
    r.SetValue(n);
    return r;
}

MILResult<bool> MDLFace::GetFaceExtreme(const MILVector& direction, int, int, MILPosition& point) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // The extreme-point call belongs to the body interface, so the face is first turned into a
    // sheet body. The handle owns that body and releases it on every return.
    const MILResult<MDLBody> sheet = CreateSheetBody();
    if (sheet.GetCode() != MIL_RESULT_OK) {
        r.SetCode(sheet.GetCode());
        return r;
    }
    const MDLBody body = sheet.GetValue();
    // A fetch that reports success may still bring no body; this is caught before the pointer is
    // used.
    if (!body.Get())
        return MDL_FAIL(r, "KV API Failure: [ IBody::GetFacePoint in MDLFace::GetFaceExtreme() ]");
    double v[3];
    VARIANT_BOOL found = 0;
    if (body.Get()->GetFacePoint(direction.X(), direction.Y(), direction.Z(), v, &found) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IBody::GetFacePoint in MDLFace::GetFaceExtreme() ]");
    point = MILPosition(v);
    r.SetValue(true);
    return r;
}
