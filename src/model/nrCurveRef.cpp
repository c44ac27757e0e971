/*
 * Compares two sketch curves, adding to the caller's running compared and matched totals and, when
 * a list is given, reporting curves that differ. AddCurveCompareInfo resolves the label and calls
 * CompareCurveRefs, which tests the kinds and goes on to AddCurveCompareInfoEntry only when they
 * agree. That method picks a comparison by kind. Behind the kind methods stand two templates: one
 * reads a fixed list of points, the other walks two enumerators. The totals are only added to
 * here, so the caller must initialize them.
 */
#include "model/nrCurveRef.h"

#include "addin/EntityCompareHelpers.h"
#include "com/ComPtr.h"
#include "host/BrepInterfaces.h"
#include "model/CompareSupport.h"
#include "model/EntityConditions.h"
#include "model/TextLookup.h"

#include <vector>

namespace {

// A pointer to a getter that returns a sketch point through its out parameter. Tables of these let
// one routine read lines, arcs, ellipses and parabolas.
template <class I> using PointQuery = HRESULT (I::*)(ISketchPoint**);

template <class I> ComPtr<I> CurveAs(IKvSketchCurve* curve) {
    return ComPtr<IKvSketchCurve>(curve).As<I>();
}

// The kind's points in query order; false when any of them is missing.
template <class I, size_t N>
bool ReadPoints(I* curve, const PointQuery<I> (&queries)[N], std::vector<ComPtr<ISketchPoint>>& points) {
    for (PointQuery<I> query : queries) {
        ComPtr<ISketchPoint> point;
        (curve->*query)(point.ReleaseAndGetAddressOf());
        // The getter's HRESULT is not looked at; a null point stands for failure. Points read
        // before it stay in the vector.
        if (!point) return false;
        points.push_back(std::move(point));
    }
    return true;
}

bool SameSketchPoint(ISketchPoint* a, ISketchPoint* b) {
    return TestConditionSketchPoint(modParam<ISketchPoint*>(a, 3), modParam<ISketchPoint*>(b, 3)) != 0;
}

bool SameDouble(double a, double b) {
    return TestConditionDouble(modParam<double>(a, 3), modParam<double>(b, 3)) != 0;
}

// The extra test for kinds that are fully described by their points. Taking IDispatch lets one
// function serve the line, ellipse and parabola interfaces.
bool NoExtraValues(IDispatch*, IDispatch*) {
    return true;
}

// A kind compared by a fixed set of points and, through extra, further values. A
// missing curve, interface or point makes the curves different without a test of
// their values.
template <class I, size_t N, class Extra>
int CompareFixedKind(IKvSketchCurve* curve1, IKvSketchCurve* curve2, const PointQuery<I> (&queries)[N],
                     Extra extra, double* compared, double* matched) {
    bool agree = false;
    ComPtr<I> a = CurveAs<I>(curve1);
    ComPtr<I> b = CurveAs<I>(curve2);
    std::vector<ComPtr<ISketchPoint>> points1, points2;
    if (a && b && ReadPoints(a.Get(), queries, points1) && ReadPoints(b.Get(), queries, points2)) {
        agree = extra(a.Get(), b.Get());
        // Point i is tested against point i, so order matters: a line from P to Q is tested as P
        // against Q and Q against P when the other runs from Q to P. The call stands before "&&
        // agree", so the remaining points are still tested after a mismatch.
        for (size_t i = 0; i < N; ++i)
            agree = SameSketchPoint(points1[i].Get(), points2[i].Get()) && agree;
    }
    *compared += 1.0;
    // The pair counts as one test however many points and values it has; a single difference in an
    // arc's radius loses the whole match.
    if (!agree) return 0;
    *matched += 1.0;
    return 1;
}

bool SameArcValues(IKvSketchArc* a, IKvSketchArc* b) {
    // The out values start at zero so that a getter that writes nothing still leaves a defined
    // value to compare.
    double radius1 = 0.0, radius2 = 0.0;
    LONG direction1 = 0, direction2 = 0, closed1 = 0, closed2 = 0;
    double normal1[3] = {}, normal2[3] = {};
    a->GetRadius(&radius1);
    b->GetRadius(&radius2);
    a->GetDirection(&direction1);
    b->GetDirection(&direction2);
    a->GetClosed(&closed1);
    b->GetClosed(&closed2);
    a->GetNormal(normal1);
    b->GetNormal(normal2);
    bool same = SameDouble(radius1, radius2);
    same = TestConditionInt(modParam<int>(direction1, 3), modParam<int>(direction2, 3)) != 0 && same;
    same = TestConditionInt(modParam<int>(closed1, 3), modParam<int>(closed2, 3)) != 0 && same;
    // The normal is compared by component, so for (0,0,1) and (0,0,-1) the last test is 1 against
    // -1 and the arcs differ.
    for (int i = 0; i < 3; ++i)
        same = SameDouble(normal1[i], normal2[i]) && same;
    return same;
}

// A walked kind: a curve that does not answer its kind's interface equals only
// another such curve.
template <class I, class Walk>
int CompareWalkedKind(IKvSketchCurve* curve1, IKvSketchCurve* curve2, Walk walk, double* compared,
                      double* matched) {
    ComPtr<I> a = CurveAs<I>(curve1);
    ComPtr<I> b = CurveAs<I>(curve2);
    // walk runs only when both pointers are set, so the walkers below need no null check of their
    // own on the two curves.
    const bool agree = (a && b) ? walk(a.Get(), b.Get()) : bool(a) == bool(b);
    *compared += 1.0;
    if (!agree) return 0;
    *matched += 1.0;
    return 1;
}

bool SameSplinePoints(IKvSketchSpline* a, IKvSketchSpline* b) {
    ComPtr<IKvEnumSketchPoints> points1, points2;
    a->EnumPoints(points1.ReleaseAndGetAddressOf());
    b->EnumPoints(points2.ReleaseAndGetAddressOf());
    // The walk counts each point into these locals, not into the caller's totals, so a spline
    // weighs one test like the other kinds. If the walk makes no test, 0 equals 0 and the splines
    // agree.
    int tests = 0, matches = 0;
    WalkInStep<ISketchPoint>(points1.Get(), points2.Get(), SameSketchPoint, tests, matches);
    return tests == matches;
}

// Works like SameSplinePoints, with the edges behind the two curves compared pair by pair through
// CompareEntityParamArrays.
bool SameCurveEdges(IKvSketchEdgeCurve* a, IKvSketchEdgeCurve* b) {
    ComPtr<IEnumEdges> edges1, edges2;
    a->EnumEdges(edges1.ReleaseAndGetAddressOf());
    b->EnumEdges(edges2.ReleaseAndGetAddressOf());
    int tests = 0, matches = 0;
    WalkInStep<IEdge>(edges1.Get(), edges2.Get(), CompareEntityParamArrays, tests, matches);
    return tests == matches;
}

} // namespace

// Takes its own reference on the curve. The kind stays 0, the value of a line, when the curve is
// null or GetKind does not return S_OK. Two null curves therefore agree on kind but fail the curve
// test in CompareFixedKind.
nrCurveRef::nrCurveRef(IKvSketchCurve* held) : kind(0), curve(held) {
    if (!curve) return;
    curve->AddRef();
    LONG reported = 0;
    if (curve->GetKind(&reported) == S_OK) kind = reported;
}

nrCurveRef::nrCurveRef(const nrCurveRef& other) : kind(other.kind), curve(other.curve) {
    if (curve) curve->AddRef();
}

nrCurveRef& nrCurveRef::operator=(const nrCurveRef& other) {
    // The new curve gains its reference before the old one is released. On self-assignment a count
    // of 1 goes to 2 and back to 1; in the other order it would reach 0 and destroy the curve
    // still in use.
    if (other.curve) other.curve->AddRef();
    if (curve) curve->Release();
    curve = other.curve;
    kind = other.kind;
    return *this;
}

nrCurveRef::~nrCurveRef() {
    if (curve) curve->Release();
}

IKvSketchCurve* nrCurveRef::GetCurve() const {
    if (curve) curve->AddRef();
    return curve;
}

CString nrCurveRef::GetOwnerName() const {
    if (!curve) return CString();
    ComPtr<IDispatch> owner;
    curve->GetOwner(owner.ReleaseAndGetAddressOf());
    // The owner arrives as a plain IDispatch; one that does not answer IFeature has no name to
    // give.
    ComPtr<IFeature> feature = owner.As<IFeature>();
    if (!feature) return CString();
    BSTR name = nullptr;
    feature->GetName(&name);
    // CString copies the characters, so the BSTR can be freed right after. A name left null gives
    // empty text.
    CString text(name);
    SysFreeString(name);
    return text;
}

CString nrCurveRef::GetKindText() const {
    CString text;
    if (curve) {
        // Starting at -1 makes a failed query fall outside the range test below and read as a
        // dash.
        LONG current = -1;
        curve->GetKind(&current);
        // Kinds 0 to 5 map to messages 591 to 596, so a spline, kind 3, reads message 594.
        text = current >= 0 && current <= 5 ? GetMessageText(591 + current) : CString(L"-");
    }
    // The separator is added even without a curve, so an empty reference reads just "@".
    text += L'@';
    text += GetOwnerName();
    return text;
}

void nrCurveRef::AddCurveCompareInfo(const nrCurveRef& candidate, int labelId, nrReportList* list,
                                     double* compared, double* matched) const {
    // The label is needed only for report entries, so the message lookup is skipped when there is
    // no list.
    CompareCurveRefs(candidate, list ? GetMessageText(labelId) : CString(), list, compared, matched);
}

void nrCurveRef::CompareCurveRefs(const nrCurveRef& candidate, const CString& label, nrReportList* list,
                                  double* compared, double* matched) const {
    *compared += 1.0;
    // For kinds 0 to 5, full agreement adds 2 to compared and 2 to matched; equal kinds with
    // different curves add 2 and 1; different kinds add 1 and 0 and stop here.
    if (kind != candidate.kind) return;
    *matched += 1.0;
    AddCurveCompareInfoEntry(candidate, label, list, compared, matched);
}

void nrCurveRef::AddCurveCompareInfoEntry(const nrCurveRef& candidate, const CString& label,
                                          nrReportList* list, double* compared, double* matched) const {
    // Stays 0 for a kind outside 0 to 5, which adds no curve test.
    int result = 0;
    switch (kind) {
    case 0:
        result = CompareKind0Curves(candidate, compared, matched);
        break;
    case 1:
        result = CompareKind1Curves(candidate, compared, matched);
        break;
    case 2:
        result = CompareKind2Curves(candidate, compared, matched);
        break;
    case 3:
        result = CompareKind3Curves(candidate, compared, matched);
        break;
    case 4:
        result = CompareKind4Curves(candidate, compared, matched);
        break;
    case 5:
        result = CompareKind5Curves(candidate, compared, matched);
        break;
    default:
        break;
    }
    if (result != 0 || !list) return;
    // Both sides read as a dash because the comparison yields only a yes or no, with no single
    // differing value to show.
    auto* entry = new nrTplCompareStringInfo(L"-", L"-");
    entry->label = label;
    entry->label2 = GetMessageText(39);
    entry->SetTagValue(0);
    list->Add(entry);
}

int nrCurveRef::CompareKind0Curves(const nrCurveRef& candidate, double* compared, double* matched) const {
    static const PointQuery<IKvSketchLine> queries[] = {&IKvSketchLine::GetStartPoint,
                                                        &IKvSketchLine::GetEndPoint};
    return CompareFixedKind(curve, candidate.curve, queries, NoExtraValues, compared, matched);
}

int nrCurveRef::CompareKind1Curves(const nrCurveRef& candidate, double* compared, double* matched) const {
    static const PointQuery<IKvSketchArc> queries[] = {
        &IKvSketchArc::GetCenterPoint, &IKvSketchArc::GetStartPoint, &IKvSketchArc::GetEndPoint};
    // SameArcValues is needed besides the points: two arcs can share center, start and end and
    // still run in opposite directions.
    return CompareFixedKind(curve, candidate.curve, queries, SameArcValues, compared, matched);
}

int nrCurveRef::CompareKind2Curves(const nrCurveRef& candidate, double* compared, double* matched) const {
    // All five points must be present on both ellipses; one missing point makes the pair differ.
    static const PointQuery<IKvSketchEllipse> queries[] = {
        &IKvSketchEllipse::GetCenterPoint, &IKvSketchEllipse::GetMajorPoint, &IKvSketchEllipse::GetMinorPoint,
        &IKvSketchEllipse::GetStartPoint, &IKvSketchEllipse::GetEndPoint};
    return CompareFixedKind(curve, candidate.curve, queries, NoExtraValues, compared, matched);
}

int nrCurveRef::CompareKind3Curves(const nrCurveRef& candidate, double* compared, double* matched) const {
    // A spline has no fixed number of points, so it is walked instead of read through a table.
    return CompareWalkedKind<IKvSketchSpline>(curve, candidate.curve, SameSplinePoints, compared, matched);
}

int nrCurveRef::CompareKind4Curves(const nrCurveRef& candidate, double* compared, double* matched) const {
    return CompareWalkedKind<IKvSketchEdgeCurve>(curve, candidate.curve, SameCurveEdges, compared, matched);
}

int nrCurveRef::CompareKind5Curves(const nrCurveRef& candidate, double* compared, double* matched) const {
    static const PointQuery<IKvSketchParabola> queries[] = {
        &IKvSketchParabola::GetFocalPoint, &IKvSketchParabola::GetApexPoint,
        &IKvSketchParabola::GetStartPoint, &IKvSketchParabola::GetEndPoint};
    return CompareFixedKind(curve, candidate.curve, queries, NoExtraValues, compared, matched);
}
