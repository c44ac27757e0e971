#include "hostsim/brep/HsBrepUtil.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <iterator>

#include <pthread.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <OSD.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_AddSurface.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Precision.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Face.hxx>
#include <ElCLib.hxx>
#include <GeomConvert.hxx>
#include <Geom2d_Curve.hxx>
#include <gp_Ax2.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Standard_Failure.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Compound.hxx>

namespace {

// Whether a first or last row or column of the poles meets in one point.
bool HasCollapsedSide(const TColgp_Array2OfPnt& poles) {
    auto collapsed = [&](int r0, int r1, int c0, int c1) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (poles(r, c).Distance(poles(r0, c0)) > Precision::Confusion()) return false;
        return true;
    };
    const int r0 = poles.LowerRow(), r1 = poles.UpperRow(), c0 = poles.LowerCol(), c1 = poles.UpperCol();
    return collapsed(r0, r0, c0, c1) || collapsed(r1, r1, c0, c1) || collapsed(r0, r1, c0, c0) ||
           collapsed(r0, r1, c1, c1);
}

// The offset surface of a face that offsets a patch with a collapsed side, in the face's
// place when located is set. The offset's normal is undefined along that side, and the
// kernel's tight box evaluates it there so slowly that one face can take minutes.
Handle(Geom_OffsetSurface) OffsetOfCollapsedPatch(const TopoDS_Face& face, bool located) {
    TopLoc_Location at;
    auto offset = Handle(Geom_OffsetSurface)::DownCast(
        HsBrepUtil::Untrimmed(located ? BRep_Tool::Surface(face) : BRep_Tool::Surface(face, at)));
    if (offset.IsNull()) return nullptr;
    const Handle(Geom_Surface) basis = HsBrepUtil::Untrimmed(offset->BasisSurface());
    if (auto spline = Handle(Geom_BSplineSurface)::DownCast(basis))
        return HasCollapsedSide(spline->Poles()) ? offset : nullptr;
    if (auto bezier = Handle(Geom_BezierSurface)::DownCast(basis))
        return HasCollapsedSide(bezier->Poles()) ? offset : nullptr;
    return nullptr;
}

// Such a face's box: the tight box of the patch it offsets over the face's parameters,
// enlarged by the offset distance, which holds every point of the offset.
void AddOffsetFace(const TopoDS_Face& face, const Handle(Geom_OffsetSurface) & offset, Bnd_Box& box) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    Bnd_Box basis;
    BndLib_AddSurface::AddOptimal(GeomAdaptor_Surface(offset->BasisSurface()), u0, u1, v0, v1, 0.0, basis);
    if (basis.IsVoid()) return;
    // Widened corners, not a gap: a gap would widen the boxes of the other faces too.
    const double d = std::fabs(offset->Offset());
    double x0, y0, z0, x1, y1, z1;
    basis.Get(x0, y0, z0, x1, y1, z1);
    box.Update(x0 - d, y0 - d, z0 - d, x1 + d, y1 + d, z1 + d);
}

// The kernel's tight box taken face by face as it takes it, but for the offsets of
// collapsed patches, which are bounded through their patch.
void AddFaceByFace(const TopoDS_Shape& shape, Bnd_Box& box) {
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        if (Handle(Geom_OffsetSurface) offset = OffsetOfCollapsedPatch(face, true))
            AddOffsetFace(face, offset, box);
        else
            BRepBndLib::AddOptimal(face, box, false, false);
    }
    for (TopExp_Explorer e(shape, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next())
        BRepBndLib::AddOptimal(e.Current(), box, false, false);
    for (TopExp_Explorer v(shape, TopAbs_VERTEX, TopAbs_EDGE); v.More(); v.Next())
        BRepBndLib::AddOptimal(v.Current(), box, false, false);
}

bool HasOffsetOfCollapsedPatch(const TopoDS_Shape& shape) {
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
        if (!OffsetOfCollapsedPatch(TopoDS::Face(f.Current()), false).IsNull()) return true;
    return false;
}

} // namespace

Handle(Geom_Surface) HsBrepUtil::Untrimmed(Handle(Geom_Surface) surface) {
    while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
        surface = t->BasisSurface();
    return surface;
}

bool HsBrepUtil::TightBox(const TopoDS_Shape& shape, double* box) {
    Bnd_Box b;
    try {
        if (HasOffsetOfCollapsedPatch(shape))
            AddFaceByFace(shape, b);
        else
            BRepBndLib::AddOptimal(shape, b, false, false);
    } catch (const Standard_Failure&) {
        return false;
    }
    if (b.IsVoid()) return false;
    b.Get(box[0], box[1], box[2], box[3], box[4], box[5]);
    return true;
}

double HsBrepUtil::Volume(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

double HsBrepUtil::Area(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props);
    return props.Mass();
}

int HsBrepUtil::CountOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
    int count = 0;
    for (TopExp_Explorer e(shape, kind); e.More(); e.Next())
        ++count;
    return count;
}

double HsBrepUtil::FarthestCorner(const Bnd_Box& box, const gp_Pnt& from) {
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    double farthest = 0;
    for (double x : {x0, x1})
        for (double y : {y0, y1})
            for (double z : {z0, z1})
                farthest = std::max(farthest, from.Distance(gp_Pnt(x, y, z)));
    return farthest;
}

gp_Vec HsBrepUtil::SurfaceNormal(const TopoDS_Face& face, double u, double v) {
    gp_Pnt at;
    gp_Vec du, dv;
    BRepAdaptor_Surface(face, false).D1(u, v, at, du, dv);
    return du.Crossed(dv);
}

gp_Vec HsBrepUtil::SurfaceNormalOnEdge(const TopoDS_Face& face, const TopoDS_Edge& edge, double t) {
    double first = 0.0, last = 0.0;
    const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (onFace.IsNull()) return gp_Vec();
    const gp_Pnt2d uv = onFace->Value(t);
    return SurfaceNormal(face, uv.X(), uv.Y());
}

void HsBrepUtil::CatchKernelFaults() {
    static const bool set = [] {
        // The kernel's handlers are for its own faults. An interrupt, a quit, a hang-up or a
        // termination keeps what the program set for it: the kernel's handler of an
        // interrupt only notes it, and the run would go on to its end. Held meanwhile, one
        // that comes then reaches the program's own handler.
        constexpr int kKept[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
        sigset_t held, previous;
        sigemptyset(&held);
        for (int signal : kKept)
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous);
        struct sigaction before[std::size(kKept)];
        for (size_t i = 0; i < std::size(kKept); ++i)
            sigaction(kKept[i], nullptr, &before[i]);
        OSD::SetSignal(OSD_SignalMode_Set, false); // no floating-point traps
        for (size_t i = 0; i < std::size(kKept); ++i)
            sigaction(kKept[i], &before[i], nullptr);
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return true;
    }();
    (void)set;
}

TopoDS_Shape HsBrepUtil::EmptyCompound() {
    TopoDS_Compound empty;
    BRep_Builder().MakeCompound(empty);
    return empty;
}

double HsBrepUtil::Pack(int32_t low, int32_t high) {
    const uint64_t bits =
        static_cast<uint32_t>(low) | (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32);
    double out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

void HsBrepUtil::Unpack(double packed, int32_t& low, int32_t& high) {
    int32_t halves[2];
    std::memcpy(halves, &packed, sizeof packed);
    low = halves[0], high = halves[1];
}

Handle(Geom_BSplineSurface) HsBrepUtil::ToBSplineSurface(const Handle(Geom_Surface) & surface, double u0,
                                                         double u1, double v0, double v1) {
    try {
        Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(Untrimmed(surface));
        if (b.IsNull()) {
            if (!(u0 < u1) || !(v0 < v1)) return nullptr;
            b = GeomConvert::SurfaceToBSplineSurface(
                new Geom_RectangularTrimmedSurface(surface, u0, u1, v0, v1));
        } else {
            b = Handle(Geom_BSplineSurface)::DownCast(b->Copy());
        }
        // Handed out without periodicity, so knot counts are always count + order.
        if (b->IsUPeriodic()) b->SetUNotPeriodic();
        if (b->IsVPeriodic()) b->SetVNotPeriodic();
        return b;
    } catch (const Standard_Failure&) {
        return nullptr;
    }
}

HRESULT HsBrepUtil::DoublesVariant(const std::vector<double>& values, VARIANT* out) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
    if (!array) return E_OUTOFMEMORY;
    void* raw = nullptr;
    SafeArrayAccessData(array, &raw);
    std::copy(values.begin(), values.end(), static_cast<double*>(raw));
    SafeArrayUnaccessData(array);
    VariantInit(out);
    out->vt = VT_ARRAY | VT_R8;
    out->parray = array;
    return S_OK;
}

bool HsBrepUtil::ReadDoubles(const VARIANT& in, size_t n, double* out) {
    if (in.vt != (VT_ARRAY | VT_R8) || !in.parray) return false;
    LONG low = 0, high = -1;
    if (FAILED(SafeArrayGetLBound(in.parray, 1, &low)) || FAILED(SafeArrayGetUBound(in.parray, 1, &high)))
        return false;
    if (high - low + 1 < static_cast<LONG>(n)) return false;
    for (size_t i = 0; i < n; ++i) {
        LONG at = low + static_cast<LONG>(i);
        if (FAILED(SafeArrayGetElement(in.parray, &at, &out[i]))) return false;
    }
    return true;
}

Handle(Geom_Circle) HsBrepUtil::MakeArc(const gp_Pnt& centre, const gp_Vec& axis, double radius,
                                        const gp_Pnt& start, const gp_Pnt& end, double& last) {
    if (axis.Magnitude() < 1e-12) return nullptr;
    const gp_Dir normal(axis);
    gp_Vec radial(centre, start);
    radial -= gp_Vec(normal) * radial.Dot(normal); // into the arc's plane
    if (radial.Magnitude() < 1e-12) return nullptr;
    Handle(Geom_Circle) circle =
        new Geom_Circle(gp_Ax2(centre, normal, gp_Dir(radial)), radius > 0 ? radius : radial.Magnitude());
    last = start.Distance(end) > 1e-9 ? ElCLib::Parameter(circle->Circ(), end) : 2 * M_PI;
    if (last <= 1e-12) last += 2 * M_PI;
    return circle;
}
