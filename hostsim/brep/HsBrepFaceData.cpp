// A face's data beyond its queries: its part inside a box, and its packed boundary
// and surface data.
#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>

// The result is the common part of the face and the box, as a transient body. When the face does
// not reach into the box, the answer is S_FALSE with a null body, which callers must tell from
// E_FAIL.
HRESULT HsBrepFace::ICreateBoxBody(const double* low, const double* high, IBody** body) {
    HS_CHECK_OUT(body);
    if (!low || !high) return E_POINTER;
    HS_FAULT_OBJ("IFace::ICreateBoxBody", body);
    double a[3], b[3];
    // The corners may come in any order. Low (0.1, 0, 0.06) and high (0, 0.08, 0.06) give x 0 to
    // 0.1, y 0 to 0.08 and z 0.0599999 to 0.0600001.
    for (int i = 0; i < 3; ++i) {
        a[i] = std::min(low[i], high[i]), b[i] = std::max(low[i], high[i]);
        // A box flat on an axis still cuts: give it a hair of thickness there.
        if (b[i] - a[i] < 1e-9) a[i] -= 1e-7, b[i] += 1e-7;
    }
    try {
        // The Boolean may raise tolerances on its arguments, so it gets a copy of the face and the
        // part's own face stays as it was.
        BRepAlgoAPI_Common common(
            BRepBuilderAPI_Copy(face_).Shape(),
            BRepPrimAPI_MakeBox(gp_Pnt(a[0], a[1], a[2]), gp_Pnt(b[0], b[1], b[2])).Shape());
        if (!common.IsDone() || common.HasErrors()) return E_FAIL;
        // A Boolean that finds nothing in common still succeeds, with an empty result, so
        // emptiness is tested by looking for a face.
        if (!TopExp_Explorer(common.Shape(), TopAbs_FACE).More()) {
            *body = nullptr;
            return S_FALSE;
        }
        *body = HsBrepBody::NewTransient(common.Shape());
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// Writes the record count, two header numbers for each coedge, all the coedges' knots and poles,
// the surface's dimension and, when asked, the surface. Four straight edges, each of order 2 with
// 2 poles, give 1 + 4 * 2 + 4 * (4 + 4) + 1 = 42 doubles without the surface.
HRESULT HsBrepFace::IGetPackedData(LONG withSurface, LONG, VARIANT* data) {
    HS_CHECK_OUT(data);
    HS_FAULT("IFace::IGetPackedData");
    using HsBrepUtil::Pack;
    std::vector<double> headers, bodies;
    int32_t records = 0;
    try {
        for (HsBrepLoop* loop : loops_)
            for (HsBrepCoEdge* c : loop->CoEdges()) {
                // A seam edge has two curves on the face, and the edge's orientation picks which
                // one CurveOnSurface returns. Without it both coedges of a seam would get the same
                // curve.
                const TopoDS_Edge edge = TopoDS::Edge(
                    c->Edge()->Shape().Oriented(c->Forward() ? TopAbs_FORWARD : TopAbs_REVERSED));
                double first, last;
                Handle(Geom2d_Curve) p = BRep_Tool::CurveOnSurface(edge, face_, first, last);
                if (p.IsNull()) return E_FAIL;
                Handle(Geom2d_BSplineCurve) b =
                    Geom2dConvert::CurveToBSplineCurve(new Geom2d_TrimmedCurve(p, first, last));
                // A knot sequence has order + count entries only when the spline is not periodic,
                // and the array below is sized by that.
                if (b->IsPeriodic()) b->SetNotPeriodic();
                // The curve was cut out in the edge's own direction. A coedge that runs against it
                // needs its poles in the opposite order.
                if (!c->Forward()) b->Reverse();
                const int order = b->Degree() + 1, count = b->NbPoles(), dim = b->IsRational() ? 3 : 2;
                headers.push_back(Pack(order, 0));
                headers.push_back(Pack(dim, count));
                TColStd_Array1OfReal knots(1, order + count);
                b->KnotSequence(knots);
                for (int i = 1; i <= knots.Length(); ++i)
                    bodies.push_back(knots(i));
                for (int i = 1; i <= count; ++i) {
                    bodies.push_back(b->Pole(i).X());
                    bodies.push_back(b->Pole(i).Y());
                    if (dim == 3) bodies.push_back(b->Weight(i));
                }
                ++records;
            }
        double u0, u1, v0, v1;
        // The surface itself may be unbounded, as a plane is, so only the patch under the face's
        // UV box is converted.
        BRepTools::UVBounds(face_, u0, u1, v0, v1);
        Handle(Geom_BSplineSurface) s =
            HsBrepUtil::ToBSplineSurface(BRep_Tool::Surface(face_), u0, u1, v0, v1);
        if (s.IsNull()) return E_FAIL;
        const bool rational = s->IsURational() || s->IsVRational();
        // Headers stand before all bodies, so a reader can work out every body's length first:
        // those of record k, counted from 0, start at index 1 + 2k.
        std::vector<double> out = {Pack(0, records)};
        out.insert(out.end(), headers.begin(), headers.end());
        out.insert(out.end(), bodies.begin(), bodies.end());
        out.push_back(Pack(rational ? 4 : 3, 0));
        if (withSurface) {
            const int nu = s->NbUPoles(), nv = s->NbVPoles(), ou = s->UDegree() + 1, ov = s->VDegree() + 1;
            out.push_back(Pack(ou, ov));
            out.push_back(Pack(nu, nv));
            out.push_back(Pack(0, 0));
            TColStd_Array1OfReal uk(1, nu + ou), vk(1, nv + ov);
            s->UKnotSequence(uk);
            s->VKnotSequence(vk);
            for (int i = 1; i <= uk.Length(); ++i)
                out.push_back(uk(i));
            for (int i = 1; i <= vk.Length(); ++i)
                out.push_back(vk(i));
            // The u index runs fastest, and a weight follows its pole only when the surface is
            // rational.
            for (int j = 1; j <= nv; ++j)
                for (int i = 1; i <= nu; ++i) {
                    const gp_Pnt p = s->Pole(i, j);
                    out.insert(out.end(), {p.X(), p.Y(), p.Z()});
                    if (rational) out.push_back(s->Weight(i, j));
                }
            // The last number tells whether the face is turned against its surface's normal.
            out.push_back(Pack(face_.Orientation() == TopAbs_REVERSED ? 1 : 0, 0));
        }
        return HsBrepUtil::DoublesVariant(out, data);
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}
