// Body sections by a plane turned into planar sheets: the section curves rebuilt on
// the plane, chained end to start, each closed chain a trimmed planar sheet, sorted
// into the one outer sheet and the inner ones.
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <cstring>
#include <vector>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLHandle.h"
#include "MIL/KV/modeler/VariantArray.h"

namespace {

// Cuts a body with a plane and turns the outline into sheet bodies. SectionToSheets drives it:
// GetSectionCurves has the host cut the body with a plane object obtained from the running
// application, each curve is rebuilt as a B-spline and projected onto the plane, and the curves
// are joined end to start. Each closed chain goes to CreateSheetFromCurveChain, which needs its
// curves in walking order. A failed sheet undoes the whole result, and otherwise bounding boxes
// decide which sheet goes to outer.
const wchar_t kApplicationProgId[] = L"Korvane.Application";
// Used only for the host's section call. Joining curve ends goes by MILFineTolerance, through
// Same.
constexpr double kSectionTolerance = 1e-5;

bool Same(const MILPosition& p, const MILPosition& q) {
    return MILSamePositionWithin(p, q, MILFineTolerance);
}

// The curve's end parameters; false when the host gives none.
bool EndParams(ICurve* curve, double& t0, double& t1) {
    VARIANT_BOOL closed = 0, periodic = 0;
    double period = 0.0;
    return curve && curve->GetEndParams(&t0, &t1, &closed, &periodic, &period) == S_OK;
}

// If the host writes no end parameters, t0 stays 0.0. EndOf then evaluates at 0.0 as well, so such
// a curve looks closed to the chaining loop.
MILPosition StartOf(const MOD_CURVE& curve) {
    double t0 = 0.0, t1 = 0.0;
    EndParams(curve.host_curve(), t0, t1);
    return curve.position_at(t0);
}

MILPosition EndOf(const MOD_CURVE& curve) {
    double t0 = 0.0, t1 = 0.0;
    EndParams(curve.host_curve(), t0, t1);
    return curve.position_at(t1);
}

// A kind test of the curve; any non-zero answer is yes.
bool Asks(ICurve* curve, HRESULT (ICurve::*test)(VARIANT_BOOL*)) {
    VARIANT_BOOL answer = 0;
    return (curve->*test)(&answer) == S_OK && answer != 0;
}

// A B-spline curve from data in the host's packed layout; null when the counts do not
// fit the data.
MOD_CURVE CurveFromPacked(IKvModeler* modeler, VARIANT& data) {
    VariantArray<double> values(data);
    const LONG size = values.Count();
    if (size < 2) return MOD_CURVE();
    // The first two doubles really hold four 32-bit integers, so their bytes are copied out, not
    // converted as numbers.
    std::int32_t words[4];
    std::memcpy(words, values.Data(), sizeof(words));
    const LONG dimension = words[0], order = words[1], count = words[2];
    // After the two header doubles come count + order knots and count * dimension values.
    // Dimension 3, order 4 and count 4 need 2 + 8 + 12 = 22 doubles. The sum is done in 64 bits so
    // that large counts cannot overflow and slip past the test.
    if (dimension < 1 || order < 1 || count < 1 || 2LL + count + order + 1LL * count * dimension > size)
        return MOD_CURVE();
    const LONG header[4] = {dimension, order, count, words[3]};
    ICurve* curve = nullptr;
    const HRESULT status =
        modeler->ICreateBCurve2(header, values.Data() + 2, values.Data() + 2 + count + order, &curve);
    MOD_CURVE made(curve);
    SafeRelease(curve);
    return status == S_OK ? made : MOD_CURVE();
}

// An output preset to an array type may come back with no array behind it. Such a variant is reset
// to empty first, so VariantClear never meets an array type with a null pointer.
void ClearOut(VARIANT& v) {
    if ((v.vt & VT_ARRAY) && !v.parray) VariantInit(&v);
    VariantClear(&v);
}

} // namespace

// Finds an application that is already running and does not start one. Each interface is released
// as soon as the next has been obtained, so only the plane is left, and the caller must release
// it. Null means that a step on the way failed.
IDispatch* MIL_MODELER::HostObjectFromDirection(MILVector direction, double offset) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(kApplicationProgId, &clsid))) return nullptr;
    IUnknown* active = nullptr;
    if (FAILED(GetActiveObject(clsid, nullptr, &active)) || !active) return nullptr;
    IUnknown* unknown = nullptr;
    active->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
    active->Release();
    if (!unknown) return nullptr;
    IKvApp* app = nullptr;
    unknown->QueryInterface(IID_IKvApp, reinterpret_cast<void**>(&app));
    unknown->Release();
    if (!app) return nullptr;
    IKvModeler* modeler = nullptr;
    const HRESULT status = app->GetModeler(&modeler);
    app->Release();
    if (status != S_OK || !modeler) {
        // Covers a host that returns an object along with a status other than S_OK.
        SafeRelease(modeler);
        return nullptr;
    }
    IKvCutPlane* plane = nullptr;
    const HRESULT made =
        modeler->ICreateCutPlane(direction.X(), direction.Y(), direction.Z(), offset, &plane);
    modeler->Release();
    if (made != S_OK) {
        SafeRelease(plane);
        return nullptr;
    }
    return plane;
}

// Adds the section's curves to the list and returns true only if at least one was delivered, so an
// empty cut and a failed one look the same to the caller.
bool MIL_MODELER::GetSectionCurves(const MOD_BODY& body, MILVector direction, MOD_ENTITY_LIST& curves,
                                   double offset) const {
    if (!m_modeler || body.is_null()) return false;
    IDispatch* cutter = HostObjectFromDirection(direction, offset);
    if (!cutter) return false;
    VariantArray<IDispatch*> bodies(1);
    if (!bodies.IsAccessed()) {
        cutter->Release();
        return false;
    }
    // A dispatch array releases its elements when it is destroyed, so it needs a reference of its
    // own to the body.
    bodies[0] = SafeAddRef(static_cast<IDispatch*>(body.host_body()));
    VARIANT pieces, faces, chains;
    VariantInit(&pieces), VariantInit(&faces), VariantInit(&chains);
    // The outputs are preset to the array types expected back while their array pointers are still
    // null, which is the case ClearOut is there for.
    pieces.vt = VT_ARRAY | VT_DISPATCH, faces.vt = VT_ARRAY | VT_DISPATCH, chains.vt = VT_ARRAY | VT_I4;
    // Starting at -1 means that only a 0 written by the host stops the reading. If the host leaves
    // count alone, the array itself decides.
    LONG count = -1;
    const HRESULT status =
        m_modeler->ISection(bodies.Detach(), cutter, kSectionTolerance, &pieces, &faces, &chains, &count);
    cutter->Release();
    bool appended = false;
    if (status == S_OK && count != 0 && (pieces.vt & VT_ARRAY) && pieces.parray) {
        // These starting values make an empty range, so the loop does not run if the bounds cannot
        // be read.
        LONG low = 0, high = -1;
        SafeArrayGetLBound(pieces.parray, 1, &low);
        SafeArrayGetUBound(pieces.parray, 1, &high);
        for (LONG at = low; at <= high; ++at) {
            IDispatch* item = nullptr;
            // SafeArrayGetElement hands out an added reference, so each item is released once its
            // curve interface has been asked for.
            if (FAILED(SafeArrayGetElement(pieces.parray, &at, &item)) || !item) continue;
            ICurve* curve = nullptr;
            item->QueryInterface(IID_ICurve, reinterpret_cast<void**>(&curve));
            item->Release();
            if (!curve) continue;
            curves.append_unique(curve);
            curve->Release();
            appended = true;
        }
    }
    ClearOut(pieces), ClearOut(faces), ClearOut(chains);
    return appended;
}

// Only start points are collected, because the trimming takes the start of the next curve as the
// end of the current one. The chain must therefore be in order and closed. An empty chain gives no
// sheet and counts as a failure.
void MIL_MODELER::CreateSheetFromCurveChain(MOD_ENTITY_LIST chain, MILUnitVector normal,
                                            MOD_ENTITY_LIST& bodies, int* failures) const {
    std::vector<ICurve*> pointers;
    std::vector<double> coords;
    for (int i = 0; i < chain.count(); ++i) {
        ICurve* curve = static_cast<ICurve*>(chain[i]);
        pointers.push_back(curve);
        const MILPosition start = StartOf(MOD_CURVE(curve));
        coords.insert(coords.end(), {start.X(), start.Y(), start.Z()});
    }
    const MOD_BODY sheet =
        Global().CreateTrimmedPlanarSheet(int(pointers.size()), pointers.data(), coords.data(), normal);
    if (sheet.is_null()) {
        if (failures) ++*failures;
        return;
    }
    bodies.append_unique(sheet.entity_pointer());
}

// Returns false when a circle or line cannot be converted or a sheet fails, with outer and inner
// untouched. A cut that yields no curves returns true and adds nothing.
bool MIL_MODELER::SectionToSheets(const MOD_BODY& body, const MILPosition& point,
                                  const MILUnitVector& direction, MOD_ENTITY_LIST& outer,
                                  MOD_ENTITY_LIST& inner) const {
    if (!m_modeler) return false;
    // The cut goes through the point: its offset along the unit direction.
    const MILUnitVector normal = MILNormalise(direction);
    // For the point (1,2,5) and the direction (0,0,1) the offset is 5.
    const double offset = MILDotPositionVector(point, normal);
    MOD_ENTITY_LIST sectionCurves;
    GetSectionCurves(body, direction, sectionCurves, offset);
    MOD_SURFACE plane;
    CreatePlanarSurface(point, direction, plane);

    std::vector<MOD_CURVE> work;
    for (int i = 0; i < sectionCurves.count(); ++i) {
        ICurve* curve = static_cast<ICurve*>(sectionCurves[i]);
        double t0 = 0.0, t1 = 0.0;
        EndParams(curve, t0, t1);
        // New arrays are made for each curve because the conversion calls below take them over
        // through Detach.
        VariantArray<double> start(7), end(7);
        if (!start.IsAccessed() || !end.IsAccessed()) return false;
        curve->IEvaluate(t0, start.Data());
        curve->IEvaluate(t1, end.Data());
        // The tests exclude one another in this order. A curve that is none of the three leaves
        // rebuilt null and is skipped further down, whereas a circle or line that cannot be
        // converted ends the whole method.
        const bool circle = Asks(curve, &ICurve::IsCircle);
        const bool line = !circle && Asks(curve, &ICurve::IsLine);
        const bool spline = !circle && !line && Asks(curve, &ICurve::IsBCurve);
        MOD_CURVE rebuilt;
        if (circle || line) {
            VARIANT data;
            VariantInit(&data);
            HRESULT status = E_FAIL;
            if (circle) {
                double params[7] = {};
                curve->get_ICircleParams(params);
                VariantArray<double> axis(3), centre(3);
                if (!axis.IsAccessed() || !centre.IsAccessed()) return false;
                // The first three circle parameters are the centre and the next three the axis,
                // while the conversion call wants the axis first.
                for (int k = 0; k < 3; ++k)
                    centre[k] = params[k], axis[k] = params[3 + k];
                status = curve->IConvertCircleToBCurve(axis.Detach(), centre.Detach(), start.Detach(),
                                                       end.Detach(), &data);
            } else {
                status = curve->IConvertLineToBCurve(start.Detach(), end.Detach(), &data);
            }
            if (status == S_OK) rebuilt = CurveFromPacked(m_modeler, data);
            // The packed data may be cleared only now, after CurveFromPacked has read it.
            ClearOut(data);
            if (rebuilt.is_null()) return false;
        } else if (spline) {
            std::vector<int> header;
            std::vector<double> knots, values;
            if (MILCurve(curve).GetBCurveParams(header, knots, values).GetValue() && header.size() >= 4) {
                const LONG words[4] = {header[0], header[1], header[2], header[3]};
                ICurve* made = nullptr;
                if (m_modeler->ICreateBCurve2(words, knots.data(), values.data(), &made) == S_OK)
                    rebuilt = MOD_CURVE(made);
                SafeRelease(made);
            }
        }
        if (rebuilt.is_null()) continue;
        ICurve* projected = nullptr;
        // Projecting along the cut direction puts the curves on the very plane the sheets lie in.
        // One that does not project is left out of the chaining.
        const HRESULT status =
            m_modeler->IProjectCurve(rebuilt.host_curve(), plane.host_surface(), direction.X(), direction.Y(),
                                     direction.Z(), &projected);
        const MOD_CURVE onPlane(projected);
        SafeRelease(projected);
        if (status == S_OK && !onPlane.is_null()) work.push_back(onPlane);
    }

    MOD_ENTITY_LIST sheets;
    int failures = 0;
    auto sheetOf = [&](const std::vector<MOD_CURVE>& chain) {
        MOD_ENTITY_LIST list;
        for (const MOD_CURVE& c : chain)
            list.append(c.entity_pointer());
        CreateSheetFromCurveChain(list, normal, sheets, &failures);
    };
    // Each round removes at least the first curve from work, so the loop ends whatever the curves
    // look like. With A from (0,0) to (1,0), B from (1,1) to (0,0) and C from (1,0) to (1,1), the
    // chain becomes A, C, B.
    while (!work.empty()) {
        std::vector<MOD_CURVE> chain{work.front()};
        const MILPosition start = StartOf(work.front());
        MILPosition end = EndOf(work.front());
        // A closed curve is a chain by itself. The last curve left is also sent on directly, since
        // nothing remains to join it to.
        if (Same(start, end) || work.size() == 1) {
            sheetOf(chain);
            work.erase(work.begin());
            continue;
        }
        // The limit is taken before the first curve is removed, so three curves give six passes. A
        // chain that finds no continuation runs out of passes and adds neither a sheet nor a
        // failure.
        const size_t passes = 2 * work.size();
        work.erase(work.begin());
        for (size_t pass = 0; pass < passes; ++pass) {
            auto next = std::find_if(work.begin(), work.end(),
                                     [&](const MOD_CURVE& c) { return Same(StartOf(c), end); });
            if (next == work.end()) continue;
            chain.push_back(*next);
            // The new end must be read before the erase, which makes the iterator invalid.
            end = EndOf(*next);
            work.erase(next);
            if (Same(end, start)) {
                sheetOf(chain);
                break;
            }
        }
    }
    // All or nothing: one failed chain discards the sheets already made, so no stray bodies stay
    // in the model.
    if (failures != 0) {
        for (int i = 0; i < sheets.count(); ++i)
            MOD_BODY(static_cast<IBody*>(sheets[i])).discard();
        return false;
    }
    const int n = sheets.count();
    std::vector<MILBox> boxes;
    for (int i = 0; i < n; ++i)
        boxes.push_back(MOD_BODY(static_cast<IBody*>(sheets[i])).box());
    int outerIndex = 0;
    for (int i = 0; i < n; ++i) {
        MILBox running = boxes[i];
        for (int j = i + 1; j < n; ++j)
            if (running.IsInside(boxes[j])) running = boxes[j], outerIndex = j;
    }
    // One sheet goes to outer and the others to inner, and both lists keep what they held before.
    // With a single sheet outerIndex stays 0 and inner gains nothing.
    for (int i = 0; i < n; ++i)
        (i == outerIndex ? outer : inner).append_unique(sheets[i]);
    return true;
}
