#include "hostsim/rebuild/HsSeamJoined.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Cylinder.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsSeamTurned.h"

namespace {

// The seams of the turned tools' cylinders, each with its cylinder.
using Seam = HsCylinderSeam;

bool SameCylinder(const gp_Cylinder& a, const gp_Cylinder& b) {
    return a.Axis().IsCoaxial(b.Axis(), Precision::Angular(), Precision::Confusion()) &&
           std::fabs(a.Radius() - b.Radius()) <= Precision::Confusion();
}

// Whether the edge runs along the seam: its ends and middle on it.
bool AlongSeam(const TopoDS_Edge& edge, const Seam& seam) {
    if (BRep_Tool::Degenerated(edge)) return false;
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_Line) return false;
    const double tolerance = 2 * std::max({BRep_Tool::Tolerance(edge), BRep_Tool::Tolerance(seam.edge),
                                           Precision::Confusion()});
    for (const double t : {curve.FirstParameter(), (curve.FirstParameter() + curve.LastParameter()) / 2,
                           curve.LastParameter()}) {
        BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(curve.Value(t)).Vertex(), seam.edge);
        if (!distance.IsDone() || distance.Value() > tolerance) return false;
    }
    return true;
}

bool OnTurnedSeam(const TopoDS_Edge& edge, const TopoDS_Face& a, const TopoDS_Face& b, const std::vector<Seam>& seams) {
    const BRepAdaptor_Surface sa(a, false), sb(b, false);
    if (sa.GetType() != GeomAbs_Cylinder || sb.GetType() != GeomAbs_Cylinder) return false;
    for (const Seam& seam : seams)
        if (SameCylinder(sa.Cylinder(), seam.cylinder) && SameCylinder(sb.Cylinder(), seam.cylinder) &&
            AlongSeam(edge, seam))
            return true;
    return false;
}

// The edges of the shape that part two faces of one turned seam's cylinder where an edge
// along that seam parts them: all the edges between them, so that they make one face
// (closing on itself, it takes one of them for its seam).
TopTools_MapOfShape EdgesToJoin(const TopoDS_Shape& shape, const std::vector<Seam>& seams) {
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOf);
    const auto between = [&](int i) -> std::optional<std::pair<TopoDS_Face, TopoDS_Face>> {
        const TopTools_ListOfShape& faces = facesOf(i);
        if (faces.Extent() != 2) return std::nullopt;
        return std::pair{TopoDS::Face(faces.First()), TopoDS::Face(faces.Last())};
    };
    std::vector<std::pair<TopoDS_Face, TopoDS_Face>> pairs;
    for (int i = 1; i <= facesOf.Extent(); ++i)
        if (const auto faces = between(i))
            if (OnTurnedSeam(TopoDS::Edge(facesOf.FindKey(i)), faces->first, faces->second, seams))
                pairs.push_back(*faces);
    TopTools_MapOfShape join;
    for (int i = 1; i <= facesOf.Extent(); ++i)
        if (const auto faces = between(i))
            for (const auto& [a, b] : pairs)
                if ((faces->first.IsSame(a) && faces->second.IsSame(b)) ||
                    (faces->first.IsSame(b) && faces->second.IsSame(a)))
                    join.Add(facesOf.FindKey(i));
    return join;
}

// Every edge of the shape but those to join, which still parts its faces, and every
// vertex but theirs, which still parts its edges (the circles the joined edges ended on
// are made whole).
TopTools_MapOfShape KeptBut(const TopoDS_Shape& shape, const TopTools_MapOfShape& join) {
    TopTools_MapOfShape freed, keep;
    for (TopTools_MapOfShape::Iterator edge(join); edge.More(); edge.Next()) {
        freed.Add(TopExp::FirstVertex(TopoDS::Edge(edge.Value())));
        freed.Add(TopExp::LastVertex(TopoDS::Edge(edge.Value())));
    }
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next())
        if (!join.Contains(e.Current())) keep.Add(e.Current());
    for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next())
        if (!freed.Contains(v.Current())) keep.Add(v.Current());
    return keep;
}

} // namespace

bool HsSeamJoined(HsBrepHistory& history, const std::vector<TopoDS_Shape>& turned, const std::wstring& feature) {
    const TopoDS_Shape& shape = history.Result().shape;
    if (EdgesToJoin(shape, HsCylinderSeams(turned)).IsEmpty()) return true;
    try {
        // The unify writes the joined face's curves into the edges its parts share with it,
        // so the shape it reads goes wrong with them (a post fused again over one tangent to
        // the front: the parted shape left unsound and 4.19 mm^3 over where the join was
        // refused). It joins a copy; the shape stays as it was until the join stands.
        BRepBuilderAPI_Copy copy(shape);
        const TopoDS_Shape& copied = copy.Shape();
        ShapeUpgrade_UnifySameDomain unify(copied, true, true, false);
        unify.KeepShapes(KeptBut(copied, EdgesToJoin(copied, HsCylinderSeams(turned))));
        unify.Build();
        const TopoDS_Shape& joined = unify.Shape();
        const double volume = HsBrepUtil::Volume(shape);
        if (joined.IsNull() || !BRepCheck_Analyzer(joined).IsValid() ||
            HsBrepUtil::CountOf(joined, TopAbs_SOLID) != HsBrepUtil::CountOf(shape, TopAbs_SOLID) ||
            HsBrepUtil::CountOf(joined, TopAbs_FACE) >= HsBrepUtil::CountOf(shape, TopAbs_FACE) ||
            std::fabs(HsBrepUtil::Volume(joined) - volume) > 1e-9 * std::fabs(volume))
            return false;
        // Each face of the shape: its copy, or what the join made of that copy.
        const Handle(BRepTools_History) made = unify.History();
        TopTools_DataMapOfShapeListOfShape madeOf;
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
            if (madeOf.IsBound(f.Current())) continue;
            TopTools_ListOfShape faces;
            for (const TopoDS_Shape& face : copy.Modified(f.Current())) {
                const TopTools_ListOfShape& into = made->Modified(face);
                if (into.IsEmpty()) faces.Append(face);
                for (const TopoDS_Shape& m : into)
                    faces.Append(m);
            }
            madeOf.Bind(f.Current(), faces);
        }
        static const TopTools_ListOfShape none;
        history.Apply(
            joined,
            [&madeOf](const TopoDS_Shape& s) -> const TopTools_ListOfShape& {
                const TopTools_ListOfShape* faces = madeOf.Seek(s);
                return faces ? *faces : none;
            },
            feature, {});
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}
