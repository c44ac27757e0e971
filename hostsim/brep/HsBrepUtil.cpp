#include "hostsim/brep/HsBrepUtil.h"

#include <algorithm>
#include <cstring>

#include <BRepBndLib.hxx>
#include <ElCLib.hxx>
#include <GeomConvert.hxx>
#include <gp_Ax2.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Standard_Failure.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Compound.hxx>

bool HsBrepUtil::TightBox(const TopoDS_Shape& shape, double* box) {
    Bnd_Box b;
    try {
        BRepBndLib::AddOptimal(shape, b, false, false);
    } catch (const Standard_Failure&) {
        return false;
    }
    if (b.IsVoid()) return false;
    b.Get(box[0], box[1], box[2], box[3], box[4], box[5]);
    return true;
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
        Handle(Geom_Surface) basis = surface;
        while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis))
            basis = t->BasisSurface();
        Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(basis);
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
