// Surfaces and curves: evaluation, kinds, analytic parameters and B-spline data.
#include "hostsim/brep/HsBrep.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/brep/HsBrepSplineDerivatives.h"
#include "hostsim/brep/HsBrepUtil.h"
#include <CSLib.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <ElCLib.hxx>
#include <gp_Ax2.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <ShapeFix_Face.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <GeomLProp_CLProps.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The kernel marks an unbounded parameter with a huge finite number, not with a floating-point
// infinity, so the test must be the kernel's own.
bool Infinite(double value) {
    return Precision::IsInfinite(value);
}

} // namespace

// ---- surface ----

HsBrepSurface::HsBrepSurface(HsBrepBody* body, const Handle(Geom_Surface) & surface, const TopoDS_Face* face)
    : HsBrepEntity<ISurface>("ISurface", body, kvSelNothing), surface_(surface) {
    // These ranges are what IParameterization reports and what iso curves and profiles are bounded
    // by.
    surface_->Bounds(u0_, u1_, v0_, v1_);
    // An unbounded direction is closed by the face's extent, so samplers see finite ranges.
    if (face && (Infinite(u0_) || Infinite(u1_) || Infinite(v0_) || Infinite(v1_))) {
        double fu0, fu1, fv0, fv1;
        BRepTools::UVBounds(*face, fu0, fu1, fv0, fv1);
        // Each direction is replaced as a pair and only when it is unbounded. A cylinder keeps its
        // full turn in u and takes v from the face. Without a face an unbounded direction stays
        // so.
        if (Infinite(u0_) || Infinite(u1_)) u0_ = fu0, u1_ = fu1;
        if (Infinite(v0_) || Infinite(v1_)) v0_ = fv0, v1_ = fv1;
    }
}

// Makes a plane that belongs to no body. A normal of almost no length is refused first, because
// gp_Dir throws on a null vector and nothing here catches it.
HRESULT HsBrepSurface::HandPlane(double x, double y, double z, double nx, double ny, double nz,
                                 ISurface** plane) {
    const gp_Vec n(nx, ny, nz);
    if (n.Magnitude() < 1e-12) return E_INVALIDARG;
    *plane = HsMakeTransient<HsBrepSurface>(nullptr, new Geom_Plane(gp_Pnt(x, y, z), gp_Dir(n)), nullptr);
    return S_OK;
}

// Kind tests and parameter getters look at this surface, so that a trimmed cylinder still counts
// as a cylinder.
Handle(Geom_Surface) HsBrepSurface::Basis() const {
    return HsBrepUtil::Untrimmed(surface_);
}

// Finds the parameters of the point's projection, so the point need not lie on the surface. u and
// v are set only on success, and a kernel failure becomes false, which the callers turn into
// E_FAIL.
bool HsBrepSurface::Project(double x, double y, double z, double& u, double& v) const {
    try {
        ShapeAnalysis_Surface analysis(surface_);
        const gp_Pnt2d uv = analysis.ValueOfUV(gp_Pnt(x, y, z), 1e-9);
        u = uv.X(), v = uv.Y();
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

HRESULT HsBrepSurface::ICopy(ISurface** copy) {
    HS_CHECK_OUT(copy);
    HS_FAULT_OBJ("ISurface::ICopy", copy);
    auto* made =
        HsMakeTransient<HsBrepSurface>(nullptr, Handle(Geom_Surface)::DownCast(surface_->Copy()), nullptr);
    // Without a face the constructor leaves unbounded directions open, so the copy takes over the
    // ranges already closed by the original's face.
    made->u0_ = u0_, made->u1_ = u1_, made->v0_ = v0_, made->v1_ = v1_;
    *copy = made;
    return S_OK;
}

// Writes (uOrder + 1) * (vOrder + 1) vectors and then the unit normal. Orders 1 and 1 give the
// point, the u, v and mixed derivatives and the normal: 15 doubles, which the caller must have
// room for.
HRESULT HsBrepSurface::IEvaluate(double u, double v, LONG uOrder, LONG vOrder, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("ISurface::IEvaluate");
    if (uOrder < 0 || vOrder < 0 || uOrder > 3 || vOrder > 3) return E_INVALIDARG;
    if (uOrder == 0 && vOrder == 0) return EvaluatePointAndNormal(u, v, values);
    try {
        // Computed aside, so that a kernel failure leaves the caller's values.
        constexpr int rows = HsBrepSplineDerivatives::MaxOrder + 1;
        double out[3 * rows * rows + 3];
        // The normal's place, after all derivatives: for orders 2 and 1 that is 3 * 3 * 2 = 18.
        const size_t at = 3 * (uOrder + 1) * (vOrder + 1);
        // A spline gives every order from one evaluation of its span; other surfaces the
        // orders up to two in all through the adaptor's span cache and the higher mixed
        // ones from the kernel's general derivative.
        gp_Vec d[2];
        if (HsBrepSplineDerivatives* spline = SplineDerivatives())
            spline->Evaluate(u, v, uOrder, vOrder, out, d[0], d[1]);
        else
            EvaluateThroughAdaptor(u, v, uOrder, vOrder, out, d);
        // Both branches leave the first derivatives in d, even when the caller asked for none in
        // one direction. Where they vanish or are parallel no normal exists, and a zero vector is
        // written in its place.
        CSLib_DerivativeStatus status = CSLib_Done;
        gp_Dir direction;
        CSLib::Normal(d[0], d[1], 1e-12, status, direction);
        HsBrepUtil::Put(status == CSLib_Done ? direction.XYZ() : gp_XYZ(0, 0, 0), &out[at]);
        std::copy(out, out + at + 3, values);
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// Fills out with the derivatives and d with the first ones for the caller's normal. The adaptor is
// made on first use and shared with EvaluatePointAndNormal.
void HsBrepSurface::EvaluateThroughAdaptor(double u, double v, LONG uOrder, LONG vOrder, double* out,
                                           gp_Vec (&d)[2]) {
    if (adaptor_.IsNull()) adaptor_ = new GeomAdaptor_Surface(surface_);
    gp_Pnt point;
    gp_Vec d2[3];
    // One D2 call yields every derivative up to order two in all. The kernel's order of the second
    // ones is uu, vv, uv, which the choices below rely on.
    adaptor_->D2(u, v, point, d[0], d[1], d2[0], d2[1], d2[2]);
    size_t at = 0;
    // The u order runs fastest. For orders 2 and 1 the sequence is S, Su, Suu, Sv, Suv, Suuv, and
    // only the last, of order three in all, needs DN.
    for (LONG j = 0; j <= vOrder; ++j)
        for (LONG i = 0; i <= uOrder; ++i, at += 3) {
            gp_XYZ value;
            if (i == 0 && j == 0)
                value = point.XYZ();
            else if (i == 1 && j == 0)
                value = d[0].XYZ();
            else if (i == 0 && j == 1)
                value = d[1].XYZ();
            else if (i == 2 && j == 0)
                value = d2[0].XYZ();
            else if (i == 0 && j == 2)
                value = d2[1].XYZ();
            else if (i == 1 && j == 1)
                value = d2[2].XYZ();
            else
                value = surface_->DN(u, v, i, j).XYZ();
            HsBrepUtil::Put(value, &out[at]);
        }
}

// The kind is looked up once. splineKnown_ is kept apart from the pointer so that a null result
// for other surfaces is remembered as an answer too.
HsBrepSplineDerivatives* HsBrepSurface::SplineDerivatives() {
    if (!splineKnown_) {
        splineDerivatives_ = HsBrepSplineDerivatives::For(Handle(Geom_BSplineSurface)::DownCast(Basis()));
        splineKnown_ = true;
    }
    return splineDerivatives_.get();
}

// The point and the normal from one first-order evaluation: the normal is the one the
// kernel's local properties give (the same test of the first derivatives), without
// evaluating the surface twice.
HRESULT HsBrepSurface::EvaluatePointAndNormal(double u, double v, double* values) {
    try {
        gp_Pnt point;
        gp_Vec du, dv;
        if (adaptor_.IsNull()) adaptor_ = new GeomAdaptor_Surface(surface_);
        adaptor_->D1(u, v, point, du, dv);
        CSLib_DerivativeStatus status = CSLib_Done;
        gp_Dir direction;
        CSLib::Normal(du, dv, 1e-12, status, direction);
        // Values are written only after the evaluation has succeeded, so a kernel failure leaves
        // the caller's array alone.
        HsBrepUtil::Put(point.XYZ(), values);
        HsBrepUtil::Put(status == CSLib_Done ? direction.XYZ() : gp_XYZ(0, 0, 0), values + 3);
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// Projects the point first and evaluates there. The 11 values are the normal, the directions of
// largest and smallest curvature, and those two curvatures in the same order.
HRESULT HsBrepSurface::IEvaluateAtPoint(double x, double y, double z, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("ISurface::IEvaluateAtPoint");
    double u, v;
    if (!Project(x, y, z, u, v)) return E_FAIL;
    try {
        GeomLProp_SLProps props(surface_, u, v, 2, 1e-12);
        // The directions are built from the normal, so a point without one is an error here, while
        // IEvaluate writes a zero vector.
        if (!props.IsNormalDefined()) return E_FAIL;
        double out[11];
        HsBrepUtil::Put(props.Normal().XYZ(), out);
        gp_Dir first, second;
        // On a plane or sphere the curvature is the same in every direction, and the kernel has no
        // pair of principal directions to give.
        if (props.IsCurvatureDefined() && !props.IsUmbilic()) {
            props.CurvatureDirections(first, second);
        } else {
            // Every direction is principal: take the u direction and its normal partner.
            first = gp_Dir(props.D1U());
            second = props.Normal().Crossed(first);
        }
        HsBrepUtil::Put(first.XYZ(), out + 3);
        HsBrepUtil::Put(second.XYZ(), out + 6);
        // On a sphere of radius 0.025 both values have the size 1 / 0.025 = 40. Where curvature is
        // undefined they are 0.
        out[9] = props.IsCurvatureDefined() ? props.MaxCurvature() : 0.0;
        out[10] = props.IsCurvatureDefined() ? props.MinCurvature() : 0.0;
        std::copy(out, out + 11, values);
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepSurface::IReverseEvaluate(double x, double y, double z, double* uv) {
    HS_CHECK_OUT(uv);
    HS_FAULT("ISurface::IReverseEvaluate");
    double u, v;
    if (!Project(x, y, z, u, v)) return E_FAIL;
    uv[0] = u, uv[1] = v;
    return S_OK;
}

// Evaluates the surface at the projected parameters, so the result lies on the surface even when
// the given point does not.
HRESULT HsBrepSurface::IGetClosestPointOn(double x, double y, double z, double* point) {
    HS_CHECK_OUT(point);
    HS_FAULT("ISurface::IGetClosestPointOn");
    double u, v;
    if (!Project(x, y, z, u, v)) return E_FAIL;
    HsBrepUtil::Put(surface_->Value(u, v).XYZ(), point);
    return S_OK;
}

// The common end of all kind queries: the caller works out the answer, and the pointer check and
// fault hook are applied here under the query's own name.
HRESULT HsBrepSurface::KindTest(const char* op, bool yes, VARIANT_BOOL* answer) {
    HS_CHECK_OUT(answer);
    HS_FAULT(op);
    *answer = yes ? 1 : 0;
    return S_OK;
}

HRESULT HsBrepSurface::IsPlane(VARIANT_BOOL* a) {
    return KindTest("ISurface::IsPlane", Basis()->IsKind(STANDARD_TYPE(Geom_Plane)), a);
}
HRESULT HsBrepSurface::IsCylinder(VARIANT_BOOL* a) {
    return KindTest("ISurface::IsCylinder", Basis()->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)), a);
}
HRESULT HsBrepSurface::IsCone(VARIANT_BOOL* a) {
    return KindTest("ISurface::IsCone", Basis()->IsKind(STANDARD_TYPE(Geom_ConicalSurface)), a);
}
HRESULT HsBrepSurface::IsTorus(VARIANT_BOOL* a) {
    return KindTest("ISurface::IsTorus", Basis()->IsKind(STANDARD_TYPE(Geom_ToroidalSurface)), a);
}
HRESULT HsBrepSurface::IsSphere(VARIANT_BOOL* a) {
    return KindTest("ISurface::IsSphere", Basis()->IsKind(STANDARD_TYPE(Geom_SphericalSurface)), a);
}
HRESULT HsBrepSurface::IsRevolved(VARIANT_BOOL* a) {
    return KindTest("ISurface::IsRevolved", Basis()->IsKind(STANDARD_TYPE(Geom_SurfaceOfRevolution)), a);
}
HRESULT HsBrepSurface::IsSwept(VARIANT_BOOL* a) {
    return KindTest("ISurface::IsSwept", Basis()->IsKind(STANDARD_TYPE(Geom_SurfaceOfLinearExtrusion)), a);
}
// The kinds are told by the class of the geometry, not by shape: a spline that happens to be flat
// is a B-surface and not a plane.
HRESULT HsBrepSurface::IsBSurface(VARIANT_BOOL* a) {
    return KindTest("ISurface::IsBSurface", Basis()->IsKind(STANDARD_TYPE(Geom_BSplineSurface)), a);
}

// The normal comes first and the point second, the other way round than in the cylinder, cone and
// torus data. The normal is the plane's own and does not account for a face's orientation.
HRESULT HsBrepSurface::get_IPlaneParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ISurface::get_IPlaneParams");
    auto s = Handle(Geom_Plane)::DownCast(Basis());
    if (s.IsNull()) return E_FAIL;
    HsBrepUtil::Put(s->Position().Direction().XYZ(), params);
    HsBrepUtil::Put(s->Location().XYZ(), params + 3);
    return S_OK;
}

// Seven values: a point on the axis, the axis direction and the radius.
HRESULT HsBrepSurface::get_ICylinderParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ISurface::get_ICylinderParams");
    auto s = Handle(Geom_CylindricalSurface)::DownCast(Basis());
    if (s.IsNull()) return E_FAIL;
    HsBrepUtil::Put(s->Location().XYZ(), params);
    HsBrepUtil::Put(s->Axis().Direction().XYZ(), params + 3);
    params[6] = s->Radius();
    return S_OK;
}

HRESULT HsBrepSurface::get_IConeParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ISurface::get_IConeParams");
    auto s = Handle(Geom_ConicalSurface)::DownCast(Basis());
    if (s.IsNull()) return E_FAIL;
    // The radius grows along the axis as given; a negative half angle turns it round.
    gp_Dir axis = s->Axis().Direction();
    double half = s->SemiAngle();
    // A cone of radius 0.03 at the bottom and 0.01 at 0.04 above has the half angle atan(-0.02 /
    // 0.04), about -0.464. It is reported as 0.464 with the axis pointing down. The reference
    // radius holds at the location, which does not move, so it needs no change.
    if (half < 0) axis.Reverse(), half = -half;
    HsBrepUtil::Put(s->Location().XYZ(), params);
    HsBrepUtil::Put(axis.XYZ(), params + 3);
    params[6] = s->RefRadius();
    params[7] = half;
    return S_OK;
}

// Eight values: centre, axis direction, major radius, minor radius.
HRESULT HsBrepSurface::get_ITorusParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ISurface::get_ITorusParams");
    auto s = Handle(Geom_ToroidalSurface)::DownCast(Basis());
    if (s.IsNull()) return E_FAIL;
    HsBrepUtil::Put(s->Location().XYZ(), params);
    HsBrepUtil::Put(s->Axis().Direction().XYZ(), params + 3);
    params[6] = s->MajorRadius();
    params[7] = s->MinorRadius();
    return S_OK;
}

// Four values only, since a sphere's axis is not reported: the centre and the radius.
HRESULT HsBrepSurface::get_ISphereParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ISurface::get_ISphereParams");
    auto s = Handle(Geom_SphericalSurface)::DownCast(Basis());
    if (s.IsNull()) return E_FAIL;
    HsBrepUtil::Put(s->Location().XYZ(), params);
    params[3] = s->Radius();
    return S_OK;
}

// On a surface of revolution u is the angle and v runs along the profile, so the profile gets the
// v range. The six values are a point on the axis and its direction.
HRESULT HsBrepSurface::IGetRevolvedParams(double* params, ICurve** profile) {
    HS_CHECK_OUT(params);
    HS_CHECK_OUT(profile);
    HS_FAULT("ISurface::IGetRevolvedParams");
    auto s = Handle(Geom_SurfaceOfRevolution)::DownCast(Basis());
    if (s.IsNull()) return E_FAIL;
    HsBrepUtil::Put(s->Axis().Location().XYZ(), params);
    HsBrepUtil::Put(s->Axis().Direction().XYZ(), params + 3);
    *profile = HsMakeTransient<HsBrepCurve>(nullptr, s->BasisCurve(), v0_, v1_);
    return S_OK;
}

// On an extruded surface u runs along the profile and v along the sweep, so here the profile gets
// the u range. Only the sweep direction is written, three values.
HRESULT HsBrepSurface::IGetSweptParams(double* params, ICurve** profile) {
    HS_CHECK_OUT(params);
    HS_CHECK_OUT(profile);
    HS_FAULT("ISurface::IGetSweptParams");
    auto s = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(Basis());
    if (s.IsNull()) return E_FAIL;
    HsBrepUtil::Put(s->Direction().XYZ(), params);
    *profile = HsMakeTransient<HsBrepCurve>(nullptr, s->BasisCurve(), u0_, u1_);
    return S_OK;
}

// Six values: the u range, the v range, and a flag for each direction that is 1 when the surface
// is periodic in it.
HRESULT HsBrepSurface::IParameterization(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ISurface::IParameterization");
    params[0] = u0_, params[1] = u1_, params[2] = v0_, params[3] = v1_;
    params[4] = surface_->IsUPeriodic() ? 1.0 : 0.0;
    params[5] = surface_->IsVPeriodic() ? 1.0 : 0.0;
    return S_OK;
}

// First half of a two-step query: it builds the data, keeps it in packed_ and returns its length,
// and IGetBSurfParams then copies it. A query that fails leaves the data of an earlier one in
// place.
HRESULT HsBrepSurface::IGetBSurfParamsSize(VARIANT_BOOL convert, const double* range, LONG* size) {
    HS_CHECK_OUT(size);
    HS_FAULT("ISurface::IGetBSurfParamsSize");
    const bool spline = Basis()->IsKind(STANDARD_TYPE(Geom_BSplineSurface));
    // Another kind of surface is converted only on request and over a given range, ordered u low,
    // u high, v low, v high. A surface that is already a spline needs neither.
    if (!spline && (!convert || !range)) return E_FAIL;
    if (!spline && (range[0] >= range[1] || range[2] >= range[3])) return E_INVALIDARG;
    Handle(Geom_BSplineSurface) b =
        spline ? HsBrepUtil::ToBSplineSurface(surface_, 0, 0, 0, 0)
               : HsBrepUtil::ToBSplineSurface(surface_, range[0], range[1], range[2], range[3]);
    if (b.IsNull()) return E_FAIL;
    const int nu = b->NbUPoles(), nv = b->NbVPoles();
    const int ou = b->UDegree() + 1, ov = b->VDegree() + 1;
    const bool rational = b->IsURational() || b->IsVRational();
    const int dim = rational ? 4 : 3;
    // Poles plus order is the number of knots with repeats counted, as a non-periodic spline has
    // them.
    TColStd_Array1OfReal uk(1, nu + ou), vk(1, nv + ov);
    b->UKnotSequence(uk);
    b->VKnotSequence(vk);
    // Four header numbers, then the u knots, the v knots and the poles. A patch of 2 by 2 poles
    // with order 2 both ways and no weights takes 4 + 4 + 4 + 12 = 24 doubles.
    std::vector<double> data = {HsBrepUtil::Pack(ou, ov), HsBrepUtil::Pack(nu, nv), HsBrepUtil::Pack(0, 0),
                                HsBrepUtil::Pack(dim, 0)};
    for (int i = 1; i <= uk.Length(); ++i)
        data.push_back(uk(i));
    for (int i = 1; i <= vk.Length(); ++i)
        data.push_back(vk(i));
    // Poles go out row by row with u running fastest, each followed by its weight when either
    // direction is rational.
    for (int j = 1; j <= nv; ++j)
        for (int i = 1; i <= nu; ++i) {
            const gp_Pnt p = b->Pole(i, j);
            data.insert(data.end(), {p.X(), p.Y(), p.Z()});
            if (rational) data.push_back(b->Weight(i, j));
        }
    packed_ = std::move(data);
    *size = static_cast<LONG>(packed_.size());
    return S_OK;
}

// Must follow a successful IGetBSurfParamsSize on the same object. The data is copied and not used
// up, so it can be fetched again.
HRESULT HsBrepSurface::IGetBSurfParams(LONG size, double* data) {
    HS_CHECK_OUT(data);
    HS_FAULT("ISurface::IGetBSurfParams");
    // The data of the last size query; a caller that asks for another size is refused.
    if (packed_.empty() || size != static_cast<LONG>(packed_.size())) return E_INVALIDARG;
    std::copy(packed_.begin(), packed_.end(), data);
    return S_OK;
}

HRESULT HsBrepSurface::IGetIsoCurve(LONG selector, double value, ICurve** curve) {
    HS_CHECK_OUT(curve);
    HS_FAULT_OBJ("ISurface::IGetIsoCurve", curve);
    if (selector != 0 && selector != 1) return E_INVALIDARG;
    try {
        Handle(Geom_Curve) iso = selector == 0 ? surface_->UIso(value) : surface_->VIso(value);
        // A curve of constant u runs along v, so it takes the v range, and the other way round for
        // constant v.
        const double first = selector == 0 ? v0_ : u0_, last = selector == 0 ? v1_ : u1_;
        *curve = HsMakeTransient<HsBrepCurve>(nullptr, iso, first, last);
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// Joins the curves, in the order given, into a wire on this surface and makes a sheet body of the
// region inside it. Each curve contributes its own range, so neighbours must meet at their ends.
HRESULT HsBrepSurface::ICreateTrimmedSheet(LONG count, ICurve** curves, IBody** sheet) {
    HS_CHECK_OUT(sheet);
    if (count > 0 && !curves) return E_POINTER;
    HS_FAULT_OBJ("ISurface::ICreateTrimmedSheet", sheet);
    if (count < 1) return E_INVALIDARG;
    try {
        BRepBuilderAPI_MakeWire wire;
        for (LONG i = 0; i < count; ++i) {
            HsBrepCurve* c = HsBrepCurveOf(curves[i]);
            if (!c) return E_INVALIDARG;
            BRepBuilderAPI_MakeEdge edge(c->Geometry(), c->First(), c->Last());
            if (!edge.IsDone()) return E_FAIL;
            wire.Add(edge.Edge());
            // Tested after each curve, because Add reports an edge that does not connect to the
            // wire only through this state.
            if (!wire.IsDone()) return E_FAIL;
        }
        BRepBuilderAPI_MakeFace face(surface_, wire.Wire(), true);
        if (!face.IsDone()) return E_FAIL;
        // The kernel's face fixer turns a boundary that runs clockwise about the normal.
        ShapeFix_Face fix(face.Face());
        fix.Perform();
        // Written as a negated comparison so that an area that is not a number is refused along
        // with zero and negative ones.
        if (!(HsBrepUtil::Area(fix.Face()) > 0)) return E_FAIL;
        *sheet = HsBrepBody::NewTransient(fix.Face());
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// ---- curve ----

HsBrepCurve::HsBrepCurve(HsBrepBody* body, const Handle(Geom_Curve) & curve, double first, double last)
    : HsBrepEntity<ICurve>("ICurve", body, kvSelNothing), curve_(curve), first_(first), last_(last) {}

// Peels off trimming however deep it is nested, so that the kind tests and parameter getters see
// the curve underneath.
Handle(Geom_Curve) HsBrepCurve::Basis() const {
    Handle(Geom_Curve) c = curve_;
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c))
        c = t->BasisCurve();
    return c;
}

// Searches only between first_ and last_, writes the three coordinates and returns the parameter.
double HsBrepCurve::Closest(double x, double y, double z, double* point) const {
    gp_Pnt closest;
    const double t = HsBrepMeasure::ClosestOnCurve(curve_, first_, last_, gp_Pnt(x, y, z), closest);
    HsBrepUtil::Put(closest.XYZ(), point);
    return t;
}

// The geometry is copied as well, and the result belongs to no body, so it cannot be selected.
HRESULT HsBrepCurve::ICopy(ICurve** copy) {
    HS_CHECK_OUT(copy);
    HS_FAULT_OBJ("ICurve::ICopy", copy);
    *copy =
        HsMakeTransient<HsBrepCurve>(nullptr, Handle(Geom_Curve)::DownCast(curve_->Copy()), first_, last_);
    return S_OK;
}

HRESULT HsBrepCurve::IReverseCurve(ICurve** reversed) {
    HS_CHECK_OUT(reversed);
    HS_FAULT_OBJ("ICurve::IReverseCurve", reversed);
    // Reversal maps the parameters too, so the ends change places. On a line t becomes -t, and the
    // range 0 to 0.05 turns into -0.05 to 0.
    Handle(Geom_Curve) r = curve_->Reversed();
    *reversed = HsMakeTransient<HsBrepCurve>(nullptr, r, curve_->ReversedParameter(last_),
                                             curve_->ReversedParameter(first_));
    return S_OK;
}

HRESULT HsBrepCurve::Identity(LONG* identity) {
    HS_CHECK_OUT(identity);
    HS_FAULT("ICurve::Identity");
    const Handle(Geom_Curve)& c = curve_;
    // Looks at the curve itself and not at its basis: a trimmed line is identified as trimmed,
    // although IsLine answers yes for it. The offset kind is the answer when no test below
    // matches.
    LONG id = kvCurveOffset;
    if (c->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
        id = kvCurveTrimmed;
    else if (c->IsKind(STANDARD_TYPE(Geom_Line)))
        id = kvCurveLine;
    else if (c->IsKind(STANDARD_TYPE(Geom_Circle)))
        id = kvCurveCircle;
    else if (c->IsKind(STANDARD_TYPE(Geom_Ellipse)))
        id = kvCurveEllipse;
    else if (c->IsKind(STANDARD_TYPE(Geom_Hyperbola)))
        id = kvCurveHyperbola;
    else if (c->IsKind(STANDARD_TYPE(Geom_BSplineCurve)))
        id = kvCurveBSpline;
    else if (c->IsKind(STANDARD_TYPE(Geom_BezierCurve)))
        id = kvCurveBezier;
    else if (c->IsKind(STANDARD_TYPE(Geom_Parabola)))
        id = kvCurveParabola;
    *identity = id;
    return S_OK;
}

HRESULT HsBrepCurve::KindTest(const char* op, bool yes, VARIANT_BOOL* answer) {
    HS_CHECK_OUT(answer);
    HS_FAULT(op);
    *answer = yes ? 1 : 0;
    return S_OK;
}

HRESULT HsBrepCurve::IsLine(VARIANT_BOOL* a) {
    return KindTest("ICurve::IsLine", Basis()->IsKind(STANDARD_TYPE(Geom_Line)), a);
}
HRESULT HsBrepCurve::IsCircle(VARIANT_BOOL* a) {
    return KindTest("ICurve::IsCircle", Basis()->IsKind(STANDARD_TYPE(Geom_Circle)), a);
}
HRESULT HsBrepCurve::IsEllipse(VARIANT_BOOL* a) {
    return KindTest("ICurve::IsEllipse", Basis()->IsKind(STANDARD_TYPE(Geom_Ellipse)), a);
}
HRESULT HsBrepCurve::IsBCurve(VARIANT_BOOL* a) {
    return KindTest("ICurve::IsBCurve", Basis()->IsKind(STANDARD_TYPE(Geom_BSplineCurve)), a);
}

// Six values: a point on the line, then its direction.
HRESULT HsBrepCurve::get_ILineParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ICurve::get_ILineParams");
    auto c = Handle(Geom_Line)::DownCast(Basis());
    if (c.IsNull()) return E_FAIL;
    HsBrepUtil::Put(c->Position().Location().XYZ(), params);
    HsBrepUtil::Put(c->Position().Direction().XYZ(), params + 3);
    return S_OK;
}

HRESULT HsBrepCurve::get_ICircleParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ICurve::get_ICircleParams");
    auto c = Handle(Geom_Circle)::DownCast(Basis());
    if (c.IsNull()) return E_FAIL;
    HsBrepUtil::Put(c->Location().XYZ(), params);
    HsBrepUtil::Put(c->Axis().Direction().XYZ(), params + 3);
    params[6] = c->Radius();
    return S_OK;
}

// Eleven values: centre, major radius, major direction, minor radius, minor direction.
HRESULT HsBrepCurve::IGetEllipseParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ICurve::IGetEllipseParams");
    auto c = Handle(Geom_Ellipse)::DownCast(Basis());
    if (c.IsNull()) return E_FAIL;
    HsBrepUtil::Put(c->Location().XYZ(), params);
    params[3] = c->MajorRadius();
    HsBrepUtil::Put(c->Position().XDirection().XYZ(), params + 4);
    params[7] = c->MinorRadius();
    HsBrepUtil::Put(c->Position().YDirection().XYZ(), params + 8);
    return S_OK;
}

// Gives two header numbers, the knots and the poles, or an empty vector when the curve cannot be
// converted, which callers turn into E_FAIL. A straight piece has order 2 and 2 poles without
// weights, so it takes 2 + 4 + 6 = 12 doubles.
std::vector<double> HsBrepCurve::PackBCurve(const Handle(Geom_Curve) & curve, double first, double last) {
    Handle(Geom_Curve) basis = curve;
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(basis))
        basis = t->BasisCurve();
    Handle(Geom_BSplineCurve) b = Handle(Geom_BSplineCurve)::DownCast(basis);
    try {
        if (b.IsNull()) {
            // An unbounded piece has no end poles, so it cannot become a spline.
            if (Infinite(first) || Infinite(last)) return {};
            b = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
        } else {
            // The next step may rewrite the spline, which may be the very geometry the entity
            // holds, so it is done on a copy.
            b = Handle(Geom_BSplineCurve)::DownCast(b->Copy());
        }
        // Makes the knot count equal to poles plus order, as the array below expects.
        if (b->IsPeriodic()) b->SetNotPeriodic();
    } catch (const Standard_Failure&) {
        return {};
    }
    const int n = b->NbPoles(), order = b->Degree() + 1;
    const int dim = b->IsRational() ? 4 : 3;
    TColStd_Array1OfReal knots(1, n + order);
    b->KnotSequence(knots);
    std::vector<double> data = {HsBrepUtil::Pack(dim, order), HsBrepUtil::Pack(n, 0)};
    for (int i = 1; i <= knots.Length(); ++i)
        data.push_back(knots(i));
    for (int i = 1; i <= n; ++i) {
        const gp_Pnt p = b->Pole(i);
        data.insert(data.end(), {p.X(), p.Y(), p.Z()});
        // The pole is written as a plain point and the weight after it: the coordinates are not
        // multiplied by the weight.
        if (dim == 4) data.push_back(b->Weight(i));
    }
    return data;
}

// Without convert only a curve that is a spline underneath is accepted. The packed data is kept
// for IGetBCurveParams, and a failed query leaves the earlier data alone.
HRESULT HsBrepCurve::IGetBCurveParamsSize(VARIANT_BOOL convert, LONG* size) {
    HS_CHECK_OUT(size);
    HS_FAULT("ICurve::IGetBCurveParamsSize");
    if (!convert && !Basis()->IsKind(STANDARD_TYPE(Geom_BSplineCurve))) return E_FAIL;
    std::vector<double> data = PackBCurve(curve_, first_, last_);
    if (data.empty()) return E_FAIL;
    packed_ = std::move(data);
    *size = static_cast<LONG>(packed_.size());
    return S_OK;
}

// Works only with the exact size the last successful size query gave.
HRESULT HsBrepCurve::IGetBCurveParams(LONG size, double* data) {
    HS_CHECK_OUT(data);
    HS_FAULT("ICurve::IGetBCurveParams");
    if (packed_.empty() || size != static_cast<LONG>(packed_.size())) return E_INVALIDARG;
    std::copy(packed_.begin(), packed_.end(), data);
    return S_OK;
}

// The parameters may come in either order. On a circle of radius 0.01, from pi to 0 gives about
// 0.0314, the same as from 0 to pi. They are not limited to the curve's own range.
HRESULT HsBrepCurve::GetLength(double start, double end, double* length) {
    HS_CHECK_OUT(length);
    HS_FAULT("ICurve::GetLength");
    try {
        GeomAdaptor_Curve adaptor(curve_);
        *length = std::fabs(
            GCPnts_AbscissaPoint::Length(adaptor, std::min(start, end), std::max(start, end), 1e-12));
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// Seven values: the point, the first derivative and the curvature. The derivative is not made a
// unit vector: on a circle of radius 0.01 its length is 0.01 and the curvature is 100.
HRESULT HsBrepCurve::IEvaluate(double t, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("ICurve::IEvaluate");
    try {
        gp_Pnt p;
        gp_Vec d1;
        curve_->D1(t, p, d1);
        GeomLProp_CLProps props(curve_, t, 2, 1e-12);
        HsBrepUtil::Put(p.XYZ(), values);
        HsBrepUtil::Put(d1.XYZ(), values + 3);
        // Curvature needs a tangent, so it is given as 0 where there is none.
        values[6] = props.IsTangentDefined() ? props.Curvature() : 0.0;
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepCurve::IGetClosestPointOn(double x, double y, double z, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("ICurve::IGetClosestPointOn");
    // Closest fills the first three values with the point, and its parameter goes fourth.
    values[3] = Closest(x, y, z, values);
    return S_OK;
}

HRESULT HsBrepCurve::GetEndParams(double* start, double* end, VARIANT_BOOL* closed, VARIANT_BOOL* periodic,
                                  double* period) {
    HS_CHECK_OUT(start);
    HS_CHECK_OUT(end);
    HS_FAULT("ICurve::GetEndParams");
    *start = first_;
    *end = last_;
    // Closed means that the two ends of this range meet, while periodic is a property of the
    // underlying curve. A half circle is periodic but not closed. The last three outputs may be
    // null.
    const bool isClosed = curve_->Value(first_).Distance(curve_->Value(last_)) < 1e-9;
    if (closed) *closed = isClosed ? 1 : 0;
    if (periodic) *periodic = curve_->IsPeriodic() ? 1 : 0;
    if (period) *period = curve_->IsPeriodic() ? curve_->Period() : 0.0;
    return S_OK;
}

// Both points are first moved to the nearest place on the curve, so they need not lie on it. The
// piece runs from the first point to the second.
HRESULT HsBrepCurve::IGetTrimmedCurve(const double* start, const double* end, ICurve** piece) {
    HS_CHECK_OUT(piece);
    if (!start || !end) return E_POINTER;
    HS_FAULT_OBJ("ICurve::IGetTrimmedCurve", piece);
    double p[3];
    const double t0 = Closest(start[0], start[1], start[2], p);
    double t1 = Closest(end[0], end[1], end[2], p);
    // Points that land on the same parameter leave nothing to trim, so a full circle cannot be
    // asked for this way.
    if (std::fabs(t1 - t0) < 1e-12) return E_INVALIDARG;
    try {
        Handle(Geom_Curve) c = curve_;
        double a = t0, b = t1;
        // On a circle, from 3pi/2 to pi/2 becomes 3pi/2 to 5pi/2, which passes through the
        // circle's start. On a line, from 0.05 to 0.02 becomes -0.05 to -0.02 on the reversed
        // line. In both cases the range rises, as a trimmed curve needs.
        if (a > b) {
            if (c->IsPeriodic())
                b += c->Period(); // the way round from the first point
            else {
                c = curve_->Reversed();
                a = curve_->ReversedParameter(t0), b = curve_->ReversedParameter(t1);
            }
        }
        *piece = HsMakeTransient<HsBrepCurve>(nullptr, new Geom_TrimmedCurve(c, a, b), a, b);
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepCurve::ICreateWireBody(IBody** body) {
    HS_CHECK_OUT(body);
    HS_FAULT_OBJ("ICurve::ICreateWireBody", body);
    // An edge needs two real end points to bound the wire, so an unbounded line is refused.
    if (Infinite(first_) || Infinite(last_)) return E_FAIL;
    try {
        BRepBuilderAPI_MakeEdge edge(curve_, first_, last_);
        if (!edge.IsDone()) return E_FAIL;
        *body = HsBrepBody::NewTransient(edge.Edge());
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepCurve::IGetTrimmedCurve2(double x0, double y0, double z0, double x1, double y1, double z1,
                                       ICurve** piece) {
    const double start[3] = {x0, y0, z0}, end[3] = {x1, y1, z1};
    return IGetTrimmedCurve(start, end, piece);
}

// Uses only its arguments and not the curve it is called on. Each argument must yield three
// numbers, or the call is refused.
HRESULT HsBrepCurve::IConvertCircleToBCurve(VARIANT axis, VARIANT centre, VARIANT start, VARIANT end,
                                            VARIANT* data) {
    HS_CHECK_OUT(data);
    HS_FAULT("ICurve::IConvertCircleToBCurve");
    double a[3], c[3], s[3], e[3];
    if (!HsBrepUtil::ReadDoubles(axis, 3, a) || !HsBrepUtil::ReadDoubles(centre, 3, c) ||
        !HsBrepUtil::ReadDoubles(start, 3, s) || !HsBrepUtil::ReadDoubles(end, 3, e))
        return E_INVALIDARG;
    try {
        double last = 0;
        // MakeArc sets last to the arc's end parameter. The circle is then packed from 0 to it.
        Handle(Geom_Circle) circle = HsBrepUtil::MakeArc(HsBrepUtil::Point(c), gp_Vec(a[0], a[1], a[2]), 0.0,
                                                         HsBrepUtil::Point(s), HsBrepUtil::Point(e), last);
        if (circle.IsNull()) return E_INVALIDARG;
        std::vector<double> packed = PackBCurve(circle, 0.0, last);
        if (packed.empty()) return E_FAIL;
        return HsBrepUtil::DoublesVariant(packed, data);
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// Like the circle's conversion, this does not depend on the curve it is called on.
HRESULT HsBrepCurve::IConvertLineToBCurve(VARIANT start, VARIANT end, VARIANT* data) {
    HS_CHECK_OUT(data);
    HS_FAULT("ICurve::IConvertLineToBCurve");
    double s[3], e[3];
    if (!HsBrepUtil::ReadDoubles(start, 3, s) || !HsBrepUtil::ReadDoubles(end, 3, e)) return E_INVALIDARG;
    const gp_Pnt from = HsBrepUtil::Point(s), to = HsBrepUtil::Point(e);
    const double length = from.Distance(to);
    // A direction cannot be made from two equal points: gp_Dir would throw, and this method has no
    // handler of its own.
    if (length < 1e-12) return E_INVALIDARG;
    // The direction has unit length, so the parameter is the distance from the first point. From
    // (0, 0, 0) to (0.1, 0, 0) the range is 0 to 0.1 and the knots are 0, 0, 0.1, 0.1.
    std::vector<double> packed = PackBCurve(new Geom_Line(from, gp_Dir(gp_Vec(from, to))), 0.0, length);
    if (packed.empty()) return E_FAIL;
    return HsBrepUtil::DoublesVariant(packed, data);
}
