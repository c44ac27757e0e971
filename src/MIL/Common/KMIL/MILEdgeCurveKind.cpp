// The edge's curve kind with its cache: the host's line and circle (and, when the
// caller says so, ellipse) stand; any other curve is recognised once and the outcome
// kept on the edge as a simplified curve's text, "0" when nothing was found.
#include <memory>

#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "simgeom/CSimGeomCurve.h"
#include "simgeom/SimGeomTolerance.h"
#include "simgeom/SimplifyCurve.h"

namespace {
// Handed over right before SimplifyCurve, so it bears only on curves recognised afresh: an edge
// that already carries a text keeps its outcome when this number changes.
constexpr double kCurveRecogniseTolerance = 0.001;

// A simplified code to the curve kind; false (kind untouched) for none, a parabola
// or an unreadable text.
bool KindOfCode(int code, int& kind) {
    switch (code) {
    case SIMGEOM_CURVE_LINE:
        kind = MDL_CURVE_LINE;
        return true;
    case SIMGEOM_CURVE_CIRCLE:
        kind = MDL_CURVE_CIRCLE;
        return true;
    case SIMGEOM_CURVE_ELLIPSE:
        kind = MDL_CURVE_ELLIPSE;
        return true;
    default:
        return false;
    }
}

// Used when a kept text does not parse as the curve kind that the kind query has just reported for
// it.
MILResult<bool> UnreadableCurve() {
    return MILResult<bool>(false, MIL_RESULT_HOST_FAILED);
}
} // namespace

// The returned value tells the source of kind: true when it comes from the simplified curve, so
// the parameters must be read from the text on the edge, false when it is the host's own kind.
// With an outcome of none, kind keeps the host's answer and the value is false, still with code
// OK.
MILResult<bool> MILEdge::GetCurveType(int& kind, bool ellipseIsFinal) const {
    kind = MDL_CURVE_OTHER;
    const MILCurve curve = GetCurve();
    const MILResult<bool> host = curve.GetType(kind);
    if (host.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, host.GetCode());
    // The plain type query may leave the kind open; the query by tests then overwrites it before
    // any kind is compared.
    if (kind == MDL_CURVE_UNRESOLVED) {
        const MILResult<bool> tests = curve.GetTypeByTests(kind);
        if (tests.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, tests.GetCode());
    }
    // With ellipseIsFinal false a host ellipse goes on to recognition and may come back as a
    // circle; if nothing is found it is still reported as the host's ellipse.
    if (kind == MDL_CURVE_LINE || kind == MDL_CURVE_CIRCLE || (kind == MDL_CURVE_ELLIPSE && ellipseIsFinal))
        return MILResult<bool>(false, MIL_RESULT_OK);
    const MILEntity entity = GetEntity();
    int code = 0;
    // A text of "0" counts as present too, which is what keeps a failed recognition from being run
    // again on the next query.
    if (const std::unique_ptr<char[]> text = GetCurveAttribText(entity)) {
        code = ReadSimGeomCurveTypeCode(text.get());
    } else {
        SetSimGeomTolerance(kCurveRecogniseTolerance);
        CSimGeomCurve* raw = nullptr;
        // The first query uses the code returned here while later ones read it from the text, so
        // SimplifyCurve and the written text must agree on the kind.
        code = SimplifyCurve(*this, 1, &raw);
        const std::unique_ptr<CSimGeomCurve> object(raw);
        char* written = nullptr;
        if (object)
            object->WriteText(&written);
        else
            WriteSimGeomNoneCurveText(&written);
        // Takes over the written array, so it is freed with delete[] whether or not the text gets
        // stored on the edge.
        const std::unique_ptr<char[]> stored(written);
        if (stored) SetCurveAttribText(stored.get(), entity);
    }
    return MILResult<bool>(KindOfCode(code, kind), MIL_RESULT_OK);
}

namespace {
// The kind query for a typed parameter query: code 3 for another kind.
MILResult<bool> KindFor(const MILEdge& edge, int wanted, bool ellipseIsFinal, bool& simplified) {
    int kind = MDL_CURVE_OTHER;
    const MILResult<bool> r = edge.GetCurveType(kind, ellipseIsFinal);
    if (r.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, r.GetCode());
    if (kind != wanted) return MILResult<bool>(false, MIL_RESULT_WRONG_KIND);
    simplified = r.GetValue();
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// The returned array belongs to the caller. In the readers below it is a temporary that lives
// until the end of the full expression, long enough for ReadText to parse it.
std::unique_ptr<char[]> CachedText(const MILEdge& edge) {
    return GetCurveAttribText(edge.GetEntity());
}
} // namespace

MILResult<bool> MILEdge::GetLineParams(MILPosition& root, MILVector& direction) const {
    bool simplified = false;
    const MILResult<bool> k = KindFor(*this, MDL_CURVE_LINE, true, simplified);
    if (k.GetCode() != MIL_RESULT_OK) return k;
    if (!simplified) {
        const MILResult<bool> q = GetCurve().GetLineParams(root, direction);
        if (q.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, q.GetCode());
        return MILResult<bool>(true, MIL_RESULT_OK);
    }
    MILPosition p;
    MILUnitVector d;
    // Parsed into locals first, so root and direction stay untouched when the text cannot be read.
    if (CSimGeomLinearCurve::ReadText(CachedText(*this).get(), p, d) != 1) return UnreadableCurve();
    root = p;
    direction = d;
    return MILResult<bool>(true, MIL_RESULT_OK);
}

MILResult<bool> MILEdge::GetCircleParams(MILPosition& centre, MILVector& axis, double& radius) const {
    bool simplified = false;
    // Passes false for ellipseIsFinal, unlike the line and ellipse queries, so that a host ellipse
    // gets the chance to be recognised as a circle.
    const MILResult<bool> k = KindFor(*this, MDL_CURVE_CIRCLE, false, simplified);
    if (k.GetCode() != MIL_RESULT_OK) return k;
    if (!simplified) {
        const MILResult<bool> q = GetCurve().GetCircleParams(centre, axis, radius);
        if (q.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, q.GetCode());
        return MILResult<bool>(true, MIL_RESULT_OK);
    }
    MILPosition c;
    MILUnitVector a;
    double r = 0.0;
    if (CSimGeomCircularCurve::ReadText(CachedText(*this).get(), c, a, r) != 1) return UnreadableCurve();
    centre = c;
    axis = a;
    radius = r;
    return MILResult<bool>(true, MIL_RESULT_OK);
}

MILResult<bool> MILEdge::GetEllipseParams(MILPosition& centre, double& majorRadius, MILVector& majorAxis,
                                          double& minorRadius, MILVector& minorAxis) const {
    bool simplified = false;
    const MILResult<bool> k = KindFor(*this, MDL_CURVE_ELLIPSE, true, simplified);
    if (k.GetCode() != MIL_RESULT_OK) return k;
    if (!simplified) {
        const MILResult<bool> q =
            GetCurve().GetEllipseParams(centre, majorRadius, majorAxis, minorRadius, minorAxis);
        if (q.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, q.GetCode());
        return MILResult<bool>(true, MIL_RESULT_OK);
    }
    MILPosition c;
    MILVector major;
    MILUnitVector second;
    double ratio = 0.0;
    if (CSimGeomEllipticalCurve::ReadText(CachedText(*this).get(), c, major, second, ratio) != 1)
        return UnreadableCurve();
    centre = c;
    // The text stores the major radius as the length of the major vector and the minor one as a
    // ratio: major (4,0,0) with ratio 0.5 gives radii 4 and 2. Neither axis handed back is a unit
    // vector; with second (0,0,1) minorAxis is (0,-4,0), so the minor size must be taken from
    // minorRadius.
    majorRadius = major.Length();
    majorAxis = major;
    minorRadius = majorRadius * ratio;
    minorAxis = MILCross(major, second);
    return MILResult<bool>(true, MIL_RESULT_OK);
}
