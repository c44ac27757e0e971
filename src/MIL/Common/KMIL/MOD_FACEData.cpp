// The face's data and the bodies built from it: its box body, its loops as an array,
// the faces around a loop, its B-spline data and the host's packed arrays.
#include <algorithm>
#include <new>

#include "MIL/Common/KMIL/MILPackedData.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/MOD_VERTEX.h"
#include "MIL/KV/MDL/MDLArrayHelpers.h"

namespace {

// The host's packed array of the face, copied out; empty when the host has none.
std::vector<double> PackedData(IFace* face, LONG withSurface) {
    // The callers pass host_face() unchecked, so a null handle has to be caught here, before the
    // call through the pointer.
    if (!face) return {};
    VARIANT v;
    // The variant must be initialised before the call, because the failure path destroys it
    // whether or not the host wrote to it.
    VariantInit(&v);
    if (FAILED(face->IGetPackedData(withSurface, 0, &v))) {
        DestroyVariantArray(&v);
        return {};
    }
    // The doubles are copied into a vector and the host's array is freed, so callers own plain
    // memory; MDLMaxArrayDoubles is the limit given for the copy.
    return SafeArrayToDoublesAndDestroy(&v, MDLMaxArrayDoubles);
}

}  // namespace

// The face serves only as the host object to call through: the two corners come from the box, and
// none of the face's own geometry is passed.
MOD_BODY MOD_FACE::box_body(const MILBox& box) const {
    IFace* face = host_face();
    if (!face) return MOD_BODY();
    const MILPosition lo = box.Low(), hi = box.High();
    const double low[3] = {lo.X(), lo.Y(), lo.Z()};
    const double high[3] = {hi.X(), hi.Y(), hi.Z()};
    IBody* body = nullptr;
    const HRESULT hr = face->ICreateBoxBody(low, high, &body);
    // The handle must take its own reference before SafeRelease gives up the one returned by the
    // host; the other order could destroy the body.
    const MOD_BODY out(body);
    SafeRelease(body);
    return hr == S_OK ? out : MOD_BODY();
}

// The caller owns the array and frees it with delete[]. A face without loops still yields one null
// element with count 0, so go by count. A null return means that the allocation failed, and count
// may then be above zero.
MOD_LOOP* MOD_FACE::loop_array(int& count) const {
    MDLEntityList loops;
    m_face.GetAllLoops(loops);
    count = loops.GetCount();
    MOD_LOOP* array = new (std::nothrow) MOD_LOOP[count > 0 ? count : 1];
    if (!array) return nullptr;
    for (int i = 0; i < count; ++i) array[i] = MOD_LOOP(static_cast<ILoop*>(loops.GetAt(i)));
    return array;
}

// The test happens in space, not in the parameter range: the surface turns (u, v) into a point and
// contains_point decides.
bool MOD_FACE::contains_uv(double u, double v) const {
    MILPosition point;
    MILUnitVector normal;
    surface().eval_at_uv(u, v, point, normal);
    return contains_point(point, false);
}

// Walks one turn of the loop. By default it adds the face across each coedge; with byVertex it
// adds the faces of all edges at each start vertex, so a corner where five faces meet gives the
// four others. The return is the size of the whole list, including entries it held before the
// call.
int MOD_FACE::faces_around_loop(const MOD_LOOP& loop, MOD_ENTITY_LIST& list, bool byVertex) const {
    if (is_null()) return 0;
    const MOD_LOOP copy = loop;
    if (copy.is_null()) return list.count();
    const MOD_COEDGE first = copy.first_coedge();
    // At most the loop's own coedge count, and never past a broken link.
    const int steps = copy.num_coedges();
    MOD_COEDGE c = first;
    for (int i = 0; i < steps && !c.is_null(); ++i) {
        // A coedge without a start vertex falls back to its partner face, even with byVertex.
        const MOD_VERTEX vertex = byVertex ? c.edge().start_vertex() : MOD_VERTEX();
        if (vertex.is_null()) {
            const MOD_FACE across = c.partner_face();
            if (!across.is_null()) list.append_unique(across.host_face());
        } else {
            MDLEntityList edges;
            vertex.edges(edges);
            for (int e = 0; e < edges.GetCount(); ++e) {
                MOD_FACE a, b;
                MOD_EDGE(static_cast<IEdge*>(edges.GetAt(e))).adj_faces(a, b);
                for (const MOD_FACE& f : {a, b}) {
                    // Every edge bounding this face at the vertex reports it too, so it is
                    // filtered out here; the partner branch has no such filter.
                    if (!f.is_null() && f.host_face() != host_face()) list.append_unique(f.host_face());
                }
            }
        }
        c = c.next();
        if (c.host_coedge() == first.host_coedge()) break;
    }
    return list.count();
}

// Unpacks one array of doubles: four header values holding two integers each, the u knots, the v
// knots, then the points. The outputs are written only after all checks pass, so a false return
// leaves them as they were.
bool MOD_FACE::bspline_data(int& uOrder, int& vOrder, int& uCount, int& vCount, int& uPeriodic, int& vPeriodic,
                            int& dimension, int& uKnotCount, std::vector<double>& uKnots, int& vKnotCount,
                            std::vector<double>& vKnots, int& pointCount, std::vector<MILPosition>& points,
                            std::vector<double>& weights) const {
    ISurface* s = surface().host_surface();
    double bounds[4] = {};
    if (!s || !uv_bounds(bounds)) return false;
    LONG size = 0;
    // The header alone takes four doubles, and the upper limit is checked before the size is used
    // to allocate.
    if (s->IGetBSurfParamsSize(1, bounds, &size) != S_OK || size < 4 || size > MDLMaxArrayDoubles) return false;
    std::vector<double> d(static_cast<size_t>(size));
    if (s->IGetBSurfParams(size, d.data()) != S_OK) return false;
    const int uo = MILPackedWord(d[0], 0), vo = MILPackedWord(d[0], 1);
    const int uc = MILPackedWord(d[1], 0), vc = MILPackedWord(d[1], 1);
    const int up = MILPackedWord(d[2], 0), vp = MILPackedWord(d[2], 1);
    const int dim = MILPackedWord(d[3], 0);
    // Bounding each count by the array size keeps the 64-bit sums and the product below from
    // overflowing.
    if (uo < 0 || vo < 0 || uc < 0 || vc < 0 || (dim != 3 && dim != 4) || uo > size || vo > size || uc > size ||
        vc > size)
        return false;
    // A periodic direction stores count + 1 knots, any other count + order. With order 4 and 7
    // points that is 8 or 11 knots.
    const long long uk = up ? uc + 1LL : uc + static_cast<long long>(uo);
    const long long vk = vp ? vc + 1LL : vc + static_cast<long long>(vo);
    const long long np = static_cast<long long>(uc) * vc;
    // For orders 4 and 4, 7 by 5 points, dimension 3 and no periodicity, this needs 4 + 11 + 9 +
    // 105 = 129 doubles.
    if (4 + uk + vk + np * dim > size) return false;
    uOrder = uo, vOrder = vo, uCount = uc, vCount = vc, uPeriodic = up, vPeriodic = vp, dimension = dim;
    uKnotCount = static_cast<int>(uk);
    vKnotCount = static_cast<int>(vk);
    pointCount = static_cast<int>(np);
    size_t at = 4;
    uKnots.assign(d.begin() + at, d.begin() + at + uk);
    at += uk;
    vKnots.assign(d.begin() + at, d.begin() + at + vk);
    at += vk;
    points.clear();
    weights.clear();
    for (long long i = 0; i < np; ++i, at += dim) {
        points.emplace_back(d[at], d[at + 1], d[at + 2]);
        // Dimension 4 carries a weight after each point, and the coordinates are kept as stored,
        // not divided by it. For dimension 3 the weights stay empty.
        if (dim == 4) weights.push_back(d[at + 3]);
    }
    return true;
}

// Keeps the leading part of the array and returns the first word of its last double. A return of 0
// with empty data is a failure; with data present it is the stored value.
int MOD_FACE::surface_data_tail(std::vector<double>& data) const {
    data.clear();
    const std::vector<double> packed = PackedData(host_face(), 1);
    const int length = MILPackedDataLength(packed);
    if (length < 1) return 0;
    data.assign(packed.begin(), packed.begin() + length);
    return MILPackedWord(data[length - 1], 0);
}

int MOD_FACE::curve_data_tail(std::vector<double>& data) const {
    data.clear();
    const std::vector<double> packed = PackedData(host_face(), 0);
    const int at = MILPackedSurfaceIndex(packed);
    if (at < 0 || at >= static_cast<int>(packed.size())) return 0;
    // The element at the index is included, so the word returned is again taken from the last
    // double kept.
    data.assign(packed.begin(), packed.begin() + at + 1);
    return MILPackedWord(data[at], 0);
}

void MOD_FACE::release_curve_data() const {
    // The returned vector is dropped at once; nothing is stored in this object.
    PackedData(host_face(), 0);
}
