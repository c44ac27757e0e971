/*
 * Keeps one counted reference to the host modeller and asks it for stitched and wire bodies; a
 * curve through points is asked of a scratch body instead. The constructor that takes an interface
 * may also fill the process-wide modeller with a reference of its own. Constructions gather host
 * pointers or coordinates into arrays, make the host call, wrap what came back in a handle and
 * then release the local reference.
 */
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLHandle.h"
#include "MIL/KV/MDL/MILErrorHook.h"

namespace {

constexpr char kReportFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\modeler.cpp";
constexpr int kMaxStitched = 100;

// Host pointers of a list's items, in order.
template <class I> std::vector<I*> HostPointers(const MOD_ENTITY_LIST& list) {
    std::vector<I*> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(static_cast<I*>(list[i]));
    return out;
}

MOD_BODY BodyFromEntities(IKvModeler* modeler, const MOD_ENTITY_LIST& list) {
    if (!modeler || list.count() < 1) return MOD_BODY();
    std::vector<IUnknown*> items = HostPointers<IUnknown>(list);
    VARIANT_BOOL done = 0;
    IBody* body = nullptr;
    modeler->ICreateBodyFromEntities(LONG(items.size()), items.data(), 0, 0, &done, &body);
    MOD_BODY result(body);
    SafeRelease(body);
    return result;
}

} // namespace

MIL_MODELER::MIL_MODELER(IKvModeler* modeler) : m_modeler(SafeAddRef(modeler)) {
    MIL_MODELER& global = Global();
    // Global() default-constructs its object, so this constructor does not run again from there.
    // The first non-null interface fills it; later ones leave it alone until ClearGlobal().
    if (this != &global && modeler && !global.m_modeler) global.m_modeler = SafeAddRef(modeler);
}

MIL_MODELER::MIL_MODELER(const MIL_MODELER& other) : m_modeler(SafeAddRef(other.m_modeler)) {}

MIL_MODELER::~MIL_MODELER() {
    SafeRelease(m_modeler);
    m_modeler = nullptr;
}

MIL_MODELER& MIL_MODELER::operator=(const MIL_MODELER& other) {
    if (this != &other) {
        IKvModeler* old = m_modeler;
        m_modeler = SafeAddRef(other.m_modeler);
        SafeRelease(old);
    }
    return *this;
}

MIL_MODELER& MIL_MODELER::Global() {
    static MIL_MODELER global;
    return global;
}

void MIL_MODELER::ClearGlobal() {
    MIL_MODELER& global = Global();
    SafeRelease(global.m_modeler);
    global.m_modeler = nullptr;
}

bool MIL_MODELER::StitchBodies(const MOD_ENTITY_LIST& sheets, MOD_BODY& result, bool flag) const {
    const int n = sheets.count();
    if (n < 1 || !m_modeler) return false;
    std::vector<IUnknown*> items(n, nullptr);
    // Each query gives a reference that is released right after the host call. A null item stays
    // null in the array, so the other items keep their positions.
    for (int i = 0; i < n; ++i)
        if (IUnknown* item = sheets[i])
            item->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&items[i]));
    std::vector<IBody*> results(kMaxStitched, nullptr);
    LONG count = 0, error = 0;
    const HRESULT status =
        m_modeler->ICreateBodiesFromSheets(n, items.data(), flag ? 0 : 1, &count, results.data(), &error);
    for (IUnknown* item : items)
        SafeRelease(item);
    // Anything but exactly one body without error is a failure: with a count of 3, all three are
    // released below and result stays untouched.
    const bool made = status == S_OK && count == 1 && error == 0;
    // Results the host handed back but that are not kept; a count outside the array
    // cannot be read.
    if (status == S_OK && count >= 0 && count <= kMaxStitched)
        for (LONG i = made ? 1 : 0; i < count; ++i)
            SafeRelease(results[i]);
    if (!made) {
        MILReportFailure("KV API Failure: [ IBody::ICreateBodiesFromSheets in MIL_MODELER::StitchBodies() ]",
                         kReportFile, __LINE__);
        return false;
    }
    IBody* body = nullptr;
    // The returned pointer is asked for IBody once more and its first reference is dropped
    // whatever the answer; without IBody the method gives false and no report.
    if (results[0]) results[0]->QueryInterface(IID_IBody, reinterpret_cast<void**>(&body));
    SafeRelease(results[0]);
    if (!body) return false;
    result = MOD_BODY(body);
    body->Release();
    return true;
}

MOD_BODY MIL_MODELER::CreateBodyFromEdges(const MOD_ENTITY_LIST& edges) const {
    return BodyFromEntities(m_modeler, edges);
}

MOD_BODY MIL_MODELER::CreateBodyFromCurves(const MOD_ENTITY_LIST& curves) const {
    return BodyFromEntities(m_modeler, curves);
}

MOD_CURVE MIL_MODELER::CreateCurveThroughPoints(const int* count, const MILPosition* points) const {
    if (!count || !points || *count < 1) return MOD_CURVE();
    std::vector<double> xyz;
    // Flattened to three numbers per point: (1, 2, 3) and (4, 5, 6) become 1, 2, 3, 4, 5, 6.
    for (int i = 0; i < *count; ++i)
        xyz.insert(xyz.end(), {points[i].X(), points[i].Y(), points[i].Z()});
    // The host call belongs to IBody2, so a throwaway cylinder serves only to reach it; its sizes
    // are not part of the curve's input.
    const MOD_BODY scratch = CreateCylinderBody(MILPosition(), MILUnitVector(0.0, 0.0, -1.0), 1.0, 2.0);
    MOD_CURVE curve;
    IBody2* second = nullptr;
    if (IBody* body = scratch.host_body())
        body->QueryInterface(IID_IBody2, reinterpret_cast<void**>(&second));
    if (second) {
        ICurve* made = nullptr;
        if (second->ICreateCurveThroughPoints(*count, xyz.data(), &made) == S_OK) curve = MOD_CURVE(made);
        SafeRelease(made);
        second->Release();
    }
    // Runs whether or not a curve was made, after a made curve is already in its handle.
    if (!scratch.is_null()) scratch.discard();
    return curve;
}
