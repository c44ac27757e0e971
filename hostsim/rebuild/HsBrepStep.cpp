#include "hostsim/rebuild/HsBrepStep.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <BRep_Builder.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_Wire.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include "hostsim/HsFeature.h"
#include "hostsim/HsSketch.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsBrepCutAllImpl.h"
#include "hostsim/rebuild/HsBlendBorder.h"
#include "hostsim/rebuild/HsBlendSteady.h"
#include "hostsim/rebuild/HsBlendVoids.h"
#include "hostsim/rebuild/HsBrepNearest.h"
#include "hostsim/rebuild/HsChangedFaces.h"
#include "hostsim/rebuild/HsLocalBlend.h"
#include "hostsim/rebuild/HsRowCheck.h"
#include "hostsim/rebuild/HsVoidsBack.h"
#include "hostsim/measure/HsBrepMassSums.h"

HsBrepTools::Entry* HsBrepTools::Set(const std::wstring& feature, const HsBrepTool& tool) {
    Entry& entry = entries_[feature];
    entry.tool = tool;
    entry.rebuild = rebuild_;
    return &entry;
}

void HsBrepTools::Erase(const std::wstring& feature) {
    auto it = entries_.find(feature);
    if (it != entries_.end()) it->second.rebuild = -1;
}

HsBrepTools::Entry* HsBrepTools::EntryOf(const std::wstring& feature) {
    auto it = entries_.find(feature);
    return it != entries_.end() && it->second.rebuild == rebuild_ ? &it->second : nullptr;
}

const HsBrepTool* HsBrepTools::Find(const std::wstring& feature) const {
    ++reads_;
    auto it = entries_.find(feature);
    return it != entries_.end() && it->second.rebuild == rebuild_ ? &it->second.tool : nullptr;
}

HsStepContext::HsStepContext(std::unique_ptr<HsBrepHistory>& history, HsFeature& feature, HsBrepTools& tools,
                             HsStepSource* source)
    : history_(history), feature_(feature), tools_(tools), source_(source) {}

HsStepContext::~HsStepContext() = default;

const std::wstring& HsStepContext::Name() const {
    return feature_.Name();
}

const HsValues& HsStepContext::Values() const {
    return feature_.Values();
}

std::unique_ptr<HsBrepHistory>& HsStepContext::History() {
    Fetch();
    return history_;
}

TopoDS_Shape HsStepContext::Shape() const {
    Fetch();
    return history_ ? history_->Result().shape : TopoDS_Shape();
}

Bnd_Box HsStepContext::Bounds() const {
    boundsRead_ = true;
    if (source_) return source_->Bounds();
    Bnd_Box box;
    if (history_) BRepBndLib::AddOptimal(history_->Result().shape, box, false, false);
    return box;
}

void HsStepContext::Fetch() const {
    if (change_) ApplyChange();
    if (!source_) return;
    HsStepSource* source = source_;
    source_ = nullptr;
    history_ = source->Fetch();
    std::vector<HsBrepTool> owed = std::move(owed_);
    owed_.clear();
    if (!history_) {
        sound_ = false;
        return;
    }
    std::vector<HsRowTool> row;
    for (const HsBrepTool& tool : owed)
        row.push_back({tool.shape, tool.adds, &feature_.Name()});
    if (!row.empty() && !HsRowAll(*history_, row)) sound_ = false;
}

TopoDS_Shape HsStepContext::Locate(const HsLocator& locator) const {
    const TopoDS_Shape shape = Shape();
    if (shape.IsNull()) return TopoDS_Shape();
    const TopAbs_ShapeEnum kind = HsBrepNearest::KindOf(locator);
    std::unique_ptr<HsBrepNearest>& index = nearest_[kind];
    if (!index || !index->Shape().IsEqual(shape)) index = std::make_unique<HsBrepNearest>(shape, kind);
    const gp_Pnt point(locator.point[0], locator.point[1], locator.point[2]);
    const HsBrepNearest::Found found = index->Nearest(point);
    if (found.shape.IsNull()) return found.shape;
    // A tool that comes no nearer the point than the found sub-shape cannot make a
    // nearer one, nor change this one unless it reaches its box.
    Bnd_Box reach = index->BoxOf(found.shape);
    Bnd_Box ball;
    ball.Add(point);
    ball.Enlarge(found.distance);
    reach.Add(ball);
    reach.Enlarge(Precision::Confusion());
    reach_.push_back(reach);
    ambiguous_ = ambiguous_ || found.ambiguous;
    return found.shape;
}

std::pair<int, int> HsSolidsAndShells(const TopoDS_Shape& shape) {
    std::pair<int, int> count{0, 0};
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next())
        ++count.first;
    for (TopExp_Explorer e(shape, TopAbs_SHELL); e.More(); e.Next())
        ++count.second;
    return count;
}

namespace {

// How near the shape's edges and vertices a later Boolean may take a tool's boundary for
// theirs: ten times their largest tolerance. A blend's edges and the vertices they end on
// may have a tenth of a millimetre, and a tool owed within that of what the blend made is
// merged with it when applied after; a pocket 1.1 to 2.4 times that short of a band's
// border (its corners level with the band's ends) was cut as a void under a lid.
double TouchDistance(const TopoDS_Shape& shape) {
    return 10 * std::max({Precision::Confusion(), BRep_Tool::MaxTolerance(shape, TopAbs_EDGE),
                          BRep_Tool::MaxTolerance(shape, TopAbs_VERTEX)});
}

} // namespace

bool HsStepContext::FetchNear(const HsLocators& locators) {
    if (!source_ || !owed_.empty() || locators.empty()) return false;
    std::vector<Bnd_Box> region(locators.size());
    for (size_t i = 0; i < locators.size(); ++i) {
        region[i].Add(gp_Pnt(locators[i].point[0], locators[i].point[1], locators[i].point[2]));
        region[i].Enlarge(Precision::Confusion());
    }
    std::vector<HsOwedTools> carried;
    std::unique_ptr<HsBrepHistory> shape = source_->FetchNear(region, carried);
    if (!shape) return false;
    // What a round of a tool handed alone changes is the tool's: the part owes the tool so
    // changed, never a piece's change, so the round is not made on a piece first.
    if (source_->HandedToolAlone()) oweLocal_ = false;
    history_ = std::move(shape);
    source_ = nullptr;
    carried_ = std::move(carried);
    nearParts_ = HsSolidsAndShells(history_->Result().shape);
    return true;
}

std::vector<Bnd_Box> HsStepContext::Reach() const {
    std::vector<Bnd_Box> reach = reach_;
    if (change_) {
        reach.emplace_back();
        BRepBndLib::Add(change_->shape, reach.back(), false);
        reach.back().Enlarge(TouchDistance(change_->shape));
    }
    if (!history_) return reach;
    for (const auto& named : history_->Result().features) {
        if (named.second != Name()) continue;
        reach.emplace_back();
        BRepBndLib::Add(named.first, reach.back(), false);
        reach.back().Enlarge(TouchDistance(named.first));
    }
    return reach;
}

bool HsStepContext::Unsure() const {
    if (!unsure_) unsure_ = ambiguous_ || !history_ || !KeptSound();
    return *unsure_;
}

bool HsStepContext::KeptSound() const {
    // A round or bevel keeps every solid and shell it works on: a result that lost or
    // gained one is none the part can build on with the carried tools; nor is one whose
    // faces the kernel left unsound where the step met them, which it may make
    // otherwise (or alike) on the whole shape.
    if (HsSolidsAndShells(history_->Result().shape) != nearParts_) return false;
    return MadeSound();
}

bool HsStepContext::MadeSound(TopTools_MapOfShape* faces) const {
    const TopoDS_Shape& result = history_->Result().shape;
    TopTools_IndexedMapOfShape made;
    for (const auto& named : history_->Result().features) {
        if (named.second != Name()) continue;
        if (!BRepCheck_Analyzer(named.first).IsValid()) return false;
        TopExp::MapShapes(named.first, TopAbs_EDGE, made);
        if (faces) faces->Add(named.first);
    }
    if (made.IsEmpty()) return true;
    // The wires of the faces beside them that the step's faces meet: each is checked on
    // its own (a face of many holes would cost its every wire against every other).
    for (TopExp_Explorer f(result, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
            bool meets = false;
            for (TopExp_Explorer e(w.Current(), TopAbs_EDGE); e.More() && !meets; e.Next())
                meets = made.Contains(e.Current());
            if (!meets) continue;
            TopoDS_Edge e1, e2;
            if (BRepCheck_Wire(TopoDS::Wire(w.Current())).SelfIntersect(face, e1, e2) != BRepCheck_NoError)
                return false;
        }
    }
    return true;
}

namespace {

// Edge tolerances above this are the kernel's (metres) closing of a gap wider than a sound
// blend leaves; a sound blend's edges keep to some 1e-7.
constexpr double kWideEdgeTolerance = 1e-5;

bool WideEdgeTolerance(const std::vector<TopoDS_Face>& faces) {
    for (const TopoDS_Face& face : faces)
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
            if (BRep_Tool::Tolerance(TopoDS::Edge(e.Current())) > kWideEdgeTolerance) return true;
    return false;
}

} // namespace

bool HsStepContext::BlendKept(const TopoDS_Shape& before, double most, double size) const {
    if (!history_ || HsSolidsAndShells(history_->Result().shape) != HsSolidsAndShells(before)) return false;
    TopTools_MapOfShape made;
    if (!MadeSound(&made)) return false;
    // Read and measured on the faces the step changed only: a part of many holes is not
    // read or measured whole for each round.
    HsMassChange changed(before, history_->Result().shape);
    if (!HsChangedFacesSound(changed.In(), changed.Out(), made) ||
        !HsMadeFacesClear(history_->Result().shape, made) ||
        !HsChangedNearMade(changed.In(), changed.Out(), made, size))
        return false;
    // Faces that meet only within a wide edge tolerance (a band wider than the wall it ends
    // across) may bound no one region: only there is the change measured a second time,
    // about a point apart, to see that it does.
    double change = 0.0;
    const bool loose = WideEdgeTolerance(changed.In());
    return (loose ? changed.ClosedVolume(&change) : changed.Volume(&change)) && std::fabs(change) <= most;
}

double HsStepContext::BlendMost(const BRepFilletAPI_LocalOperation& maker, double size) {
    // A round's section at a corner of faces meeting at an angle a is r^2 (cot(a/2) -
    // (pi - a)/2), a bevel's at most half the product of its distances: four times the
    // size squared holds either down to corners of about 25 degrees. The contour's
    // length grows by at most the size times the angle it turns through, and the ends'
    // corner pieces by about as much again.
    constexpr double kSection = 4.0;
    double most = 0.0;
    for (int c = 1; c <= maker.NbContours(); ++c)
        most += (maker.Length(c) + 4 * M_PI * size) * kSection * size * size;
    return most;
}

bool HsStepContext::CarriedApart() const {
    if (Unsure()) return false;
    const std::vector<Bnd_Box> reach = Reach();
    for (const HsOwedTools& owed : carried_)
        for (const Bnd_Box& box : reach)
            if (!owed.bounds.IsOut(box)) return false;
    return true;
}

std::vector<TopoDS_Edge> HsStepContext::Edges(const std::string& key) const {
    std::vector<TopoDS_Edge> edges;
    for (const HsLocator& l : Values().Locators(key)) {
        TopoDS_Shape s = Locate(l);
        if (!s.IsNull() && s.ShapeType() == TopAbs_EDGE) edges.push_back(TopoDS::Edge(s));
    }
    return edges;
}

static HsSketch* SketchObjectOf(const HsFeature& f) {
    return dynamic_cast<HsSketch*>(static_cast<IUnknown*>(f.SpecificObject()));
}

HsSketch* HsStepContext::ProfileSketch() const {
    for (const auto& sub : feature_.SubFeatures())
        if (sub->TypeName() == L"ProfileFeature" || sub->TypeName() == L"3DProfileFeature")
            if (HsSketch* sketch = SketchObjectOf(*sub)) return sketch;
    return nullptr;
}

HsSketch* HsStepContext::FirstSubSketch() const {
    return feature_.SubFeatures().empty() ? nullptr : SketchObjectOf(*feature_.SubFeatures().front());
}

static HsXform SketchToModel(const HsSketch& sketch) {
    HsXform inverse;
    return sketch.Transform().Inverse(&inverse) ? inverse : HsXform();
}

gp_Pnt HsStepContext::ToModel(const HsSketch& sketch, const std::array<double, 3>& point) {
    const std::array<double, 3> p = SketchToModel(sketch).ApplyToPoint(point.data());
    return gp_Pnt(p[0], p[1], p[2]);
}

gp_Dir HsStepContext::DirectionToModel(const HsSketch& sketch, const std::array<double, 3>& vector) {
    const std::array<double, 3> v = SketchToModel(sketch).ApplyToVector(vector.data());
    return gp_Dir(v[0], v[1], v[2]);
}

// One sketch curve as a model-space edge (lines and arcs; other kinds are not profiles).
static bool CurveEdge(const HsSketch& sketch, const HsCurveData& c, TopoDS_Edge* edge) {
    if (c.kind == kvSketchCurveLine && c.points.size() >= 2) {
        gp_Pnt a = HsStepContext::ToModel(sketch, c.points[0]), b = HsStepContext::ToModel(sketch, c.points[1]);
        if (a.Distance(b) < 1e-12) return false;
        *edge = BRepBuilderAPI_MakeEdge(a, b);
        return true;
    }
    if (c.kind != kvSketchCurveArc || c.points.empty() || c.radius <= 0) return false;
    // Arc points: centre, start, end.
    const gp_Pnt centre = HsStepContext::ToModel(sketch, c.points[0]);
    gp_Dir normal = HsStepContext::DirectionToModel(sketch, c.normal);
    if (c.direction < 0) normal.Reverse();
    const gp_Circ circle(gp_Ax2(centre, normal), c.radius);
    if (c.closed || c.points.size() < 3) {
        *edge = BRepBuilderAPI_MakeEdge(circle);
        return true;
    }
    const gp_Pnt a = HsStepContext::ToModel(sketch, c.points[1]), b = HsStepContext::ToModel(sketch, c.points[2]);
    GC_MakeArcOfCircle arc(circle, a, b, true);
    if (!arc.IsDone()) return false;
    *edge = BRepBuilderAPI_MakeEdge(arc.Value());
    return true;
}

std::vector<TopoDS_Face> HsStepContext::ProfileFaces(const HsSketch& sketch) {
    std::vector<TopoDS_Face> faces;
    Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
    for (const HsSketchCurve* curve : sketch.Curves()) {
        const HsCurveData* c = &curve->Data();
        TopoDS_Edge e;
        if (!CurveEdge(sketch, *c, &e)) continue;
        if (c->kind == kvSketchCurveArc && (c->closed || c->points.size() < 3)) {
            BRepBuilderAPI_MakeFace face(BRepBuilderAPI_MakeWire(e).Wire(), true);
            if (face.IsDone()) faces.push_back(face.Face());
            continue;
        }
        edges->Append(e);
    }
    if (edges->IsEmpty()) return faces;
    Handle(TopTools_HSequenceOfShape) wires;
    ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, 1e-7, false, wires);
    for (int i = 1; i <= wires->Length(); ++i) {
        const TopoDS_Wire wire = TopoDS::Wire(wires->Value(i));
        if (!wire.Closed()) continue;
        BRepBuilderAPI_MakeFace face(wire, true);
        if (face.IsDone()) faces.push_back(face.Face());
    }
    return faces;
}

bool HsStepContext::Start(const TopoDS_Shape& solid) {
    if (solid.IsNull()) return false;
    // The new solid replaces the shape: what was owed is moot.
    source_ = nullptr;
    owed_.clear();
    history_ = std::make_unique<HsBrepHistory>(solid, Name());
    tools_.Set(Name(), HsBrepTool{solid, true, nullptr});
    return true;
}

const HsBrepTool* HsStepContext::ToolOf(const std::wstring& feature) const {
    return tools_.Find(feature);
}

bool HsStepContext::Add(const TopoDS_Shape& tool) {
    if (tool.IsNull()) return false;
    if (!HasShape()) return Start(tool);
    return Apply(tool, true);
}

bool HsStepContext::Remove(const TopoDS_Shape& tool) {
    if (tool.IsNull() || !HasShape()) return false;
    return Apply(tool, false);
}

bool HsStepContext::Apply(const TopoDS_Shape& tool, bool adds) {
    if (source_) {
        // Nothing of this step has read the shape: the part applies the tool, with
        // those of the steps around it.
        owed_.push_back({tool, adds, nullptr});
    } else if (adds) {
        if (Shape().IsNull() || !Boolean(Shape(), tool, true)) return false;
    } else if (!Boolean(Shape(), tool, false)) {
        return false;
    }
    tools_.Set(Name(), HsBrepTool{tool, adds, nullptr});
    return true;
}

namespace {

// The kernel's cut with each solid of the shape an argument of its own; none for a shape of
// one solid.
std::unique_ptr<BRepAlgoAPI_Cut> CutOfEachSolid(const TopoDS_Shape& shape, const TopoDS_Shape& tool) {
    TopTools_ListOfShape solids, tools;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
        solids.Append(s.Current());
    if (solids.Size() < 2) return nullptr;
    tools.Append(tool);
    auto cut = std::make_unique<BRepAlgoAPI_Cut>();
    cut->SetArguments(solids);
    cut->SetTools(tools);
    cut->Build();
    return cut;
}

// The shape's solids share no volume, so its cut leaves what the cut of each solid on its own
// leaves; of solids touching along a line (a post fused with one and tangent to the other)
// the kernel's cut of them together may take nothing of a removal equal to the post. Where
// the two differ, the cut of each solid, sound and taking no more than the tool, is taken in
// its place; none where it is not.
bool HeldToEachSolidsCut(std::unique_ptr<BRepAlgoAPI_BooleanOperation>& cut, const TopoDS_Shape& shape,
                     const TopoDS_Shape& tool) {
    std::unique_ptr<BRepAlgoAPI_Cut> apart = CutOfEachSolid(shape, tool);
    if (!apart || !apart->IsDone() || apart->HasErrors()) return true;
    const double before = HsBrepUtil::Volume(shape), after = HsBrepUtil::Volume(apart->Shape());
    if (std::fabs(after - HsBrepUtil::Volume(cut->Shape())) <= 1e-7 * std::fabs(before)) return true;
    if (after > before * (1 + 1e-9) || before - after > HsBrepUtil::Volume(tool) * (1 + 1e-9) ||
        !BRepCheck_Analyzer(apart->Shape()).IsValid())
        return false;
    cut = std::move(apart);
    return true;
}

} // namespace

bool HsStepContext::Boolean(const TopoDS_Shape& shape, const TopoDS_Shape& tool, bool adds) const {
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> apply;
    if (adds)
        apply = std::make_unique<BRepAlgoAPI_Fuse>(shape, tool);
    else
        apply = std::make_unique<BRepAlgoAPI_Cut>(shape, tool);
    if (!apply->IsDone() || apply->HasErrors()) return false;
    if (!adds && !HeldToEachSolidsCut(apply, shape, tool)) return false;
    HsRowCheck::ApplyKeepingOwners(*history_, *apply, shape, adds, Name());
    HsVoidsPutBack(*history_);
    return true;
}

void HsStepContext::ApplyBlend(const HsBlendOrder& order, BRepBuilderAPI_MakeShape& maker) {
    const auto modified = [&](const TopoDS_Shape& face) -> const TopTools_ListOfShape& {
        return maker.Modified(order.FaceOf(TopoDS::Face(face)));
    };
    History()->Apply(HsWithVoidsKept(Shape(), order.Restored(maker.Shape()), modified), modified, Name(), {});
}

bool HsStepContext::Round(const std::vector<TopoDS_Edge>& edges, double radius) {
    return Round(edges, std::vector<double>(edges.size(), radius));
}

bool HsStepContext::Round(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& radii) {
    return VariableRound(edges, radii, radii);
}

namespace {

// The material a rolling ball of radius r leaves out at the corner point p: the
// lines to its touch points and the arc between them.
TopoDS_Wire CornerSection(const gp_Pnt& p, const gp_Dir& d1, const gp_Dir& d2, double r) {
    const double angle = d1.Angle(d2);
    const gp_Pnt t1 = p.Translated(gp_Vec(d1) * (r / std::tan(angle / 2)));
    const gp_Pnt t2 = p.Translated(gp_Vec(d2) * (r / std::tan(angle / 2)));
    const gp_Vec bisector = gp_Vec(d1) + gp_Vec(d2);
    const gp_Pnt centre = p.Translated(bisector.Normalized() * (r / std::sin(angle / 2)));
    const gp_Pnt middle = centre.Translated(bisector.Normalized() * -r);
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(p, t1),
                                   BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(t1, middle, t2).Value()),
                                   BRepBuilderAPI_MakeEdge(t2, p))
        .Wire();
}

// The edge's direction where it meets the vertex.
gp_Vec DirectionAt(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex) {
    BRepAdaptor_Curve curve(edge);
    gp_Pnt at;
    gp_Vec along;
    curve.D1(BRep_Tool::Parameter(vertex, edge), at, along);
    return along;
}

// An edge between two faces that meet at an angle at its parameter t: one a round can
// follow, unlike the line between two pieces of one plane or a round's tangent edge.
bool SharpAt(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge, double t) {
    if (!facesOf.Contains(edge)) return false;
    const TopTools_ListOfShape& faces = facesOf.FindFromKey(edge);
    if (faces.Extent() != 2 || faces.First().IsSame(faces.Last())) return false;
    const gp_Vec n1 = HsBrepUtil::SurfaceNormalOnEdge(TopoDS::Face(faces.First()), edge, t);
    const gp_Vec n2 = HsBrepUtil::SurfaceNormalOnEdge(TopoDS::Face(faces.Last()), edge, t);
    return n1.Magnitude() > gp::Resolution() && n2.Magnitude() > gp::Resolution() && !HsTangent(n1, n2);
}

bool SharpAt(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
             const TopoDS_Vertex& vertex) {
    return SharpAt(facesOf, edge, BRep_Tool::Parameter(vertex, edge));
}

// An end where more than one other sharp edge goes on tangent to the edge: a face touches
// the edge's faces there (a stud tangent to a block's side standing on its top); or where
// two other sharp edges leave as one, a face pinched to a point between them (a stud's
// foot touching a hole's rim). The kernel's blend follows tangent edges, has no single
// way on there and reads a face that is not there.
bool BranchesTangent(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                     const TopTools_IndexedDataMapOfShapeListOfShape& edgesAt, const TopoDS_Edge& edge) {
    TopoDS_Vertex ends[2];
    TopExp::Vertices(edge, ends[0], ends[1]);
    for (const TopoDS_Vertex& end : ends) {
        if (end.IsNull() || !edgesAt.Contains(end)) continue;
        const gp_Vec along = DirectionAt(edge, end);
        TopTools_MapOfShape tangent, seen;
        std::vector<gp_Vec> leaving;
        for (const TopoDS_Shape& shape : edgesAt.FindFromKey(end)) {
            const TopoDS_Edge& other = TopoDS::Edge(shape);
            if (other.IsSame(edge) || BRep_Tool::Degenerated(other) || !seen.Add(other) ||
                !SharpAt(facesOf, other, end))
                continue;
            if (HsTangent(along, DirectionAt(other, end))) tangent.Add(other);
            for (const gp_Vec& d : HsLeaving(other, end)) {
                for (const gp_Vec& e : leaving)
                    if (HsTangent(d, e) && d.Dot(e) > 0) return true;
                leaving.push_back(d);
            }
        }
        if (tangent.Extent() > 1) return true;
    }
    return false;
}

} // namespace

bool HsStepContext::WithoutLinesOfTouch(const std::vector<TopoDS_Edge>& edges) {
    if (!history_ || edges.empty()) return false;
    BRep_Builder builder;
    TopoDS_Compound around;
    builder.MakeCompound(around);
    for (const TopoDS_Edge& e : edges)
        builder.Add(around, e);
    std::optional<HsBrepHistory> loose = HsRowParts::LoosenedAround(*history_, around, Name());
    if (!loose) return false;
    *history_ = std::move(*loose);
    return true;
}

bool HsStepContext::Blendable(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& widths,
                              bool round) const {
    TopTools_IndexedDataMapOfShapeListOfShape facesOf, edgesAt;
    TopExp::MapShapesAndAncestors(Shape(), TopAbs_EDGE, TopAbs_FACE, facesOf);
    TopExp::MapShapesAndAncestors(Shape(), TopAbs_VERTEX, TopAbs_EDGE, edgesAt);
    for (const TopoDS_Edge& edge : edges) {
        if (edge.IsNull() || BRep_Tool::Degenerated(edge) || !facesOf.Contains(edge)) return false;
        for (const TopoDS_Shape& face : facesOf.FindFromKey(edge))
            if (BRep_Tool::IsClosed(edge, TopoDS::Face(face))) return false;
        // Between faces tangent along it (a round's own edge) there is no corner to take
        // off: the kernel's bevel makes a shape that its measures disagree on.
        double first = 0.0, last = 0.0;
        BRep_Tool::Range(edge, first, last);
        if (!SharpAt(facesOf, edge, (first + last) / 2)) return false;
    }
    // The blend runs along the tangent edges it goes on to and ends where they end, not only
    // along and at the edges named.
    const std::vector<TopoDS_Edge> contours = HsContourEdges(Shape(), edges);
    if (HsKernelBlendRefused(facesOf, contours, widths, round)) return false;
    for (const TopoDS_Edge& edge : contours)
        if (BranchesTangent(facesOf, edgesAt, edge) || HsEndBesideFlatLine(facesOf, edgesAt, edge)) return false;
    return !HsBandReachesTouch(facesOf, contours, widths);
}

bool HsStepContext::VariableRound(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                                  const std::vector<double>& r2) {
    if (Shape().IsNull() || edges.empty() || r1.size() < edges.size() || r2.size() < edges.size()) return false;
    const auto count = std::ptrdiff_t(edges.size());
    if (oweLocal_ && !change_ && std::equal(r1.begin(), r1.begin() + count, r2.begin())) {
        const std::optional<bool> local = RoundLocally(edges, {r1.begin(), r1.begin() + count});
        if (local) return *local;
    }
    return RoundHere(edges, r1, r2);
}

std::optional<bool> HsStepContext::RoundLocally(const std::vector<TopoDS_Edge>& edges,
                                               const std::vector<double>& radii) {
    if (!HsLocalPiece::Worth(history_->Result(), edges, toolBefore_)) return std::nullopt;
    // Every radius is checked by the round itself.
    const double largest = *std::max_element(radii.begin(), radii.end());
    std::unique_ptr<HsBrepHistory> whole = std::move(history_);
    std::optional<HsBrepTool> change;
    std::optional<bool> rounded; // the round of the shape, where the piece is all of it
    try {
        ++piecesTried_;
        const HsLocalPiece piece(*whole, edges, largest);
        if (piece.Made() && piece.Holds(edges)) {
            history_ = piece.History();
            const bool made = RoundHere(edges, radii, radii);
            if (made) change = piece.Change(history_->Result(), Name(), toolBefore_);
            if (piece.Whole() && !change) rounded = made;
        }
    } catch (const Standard_Failure&) {
        change.reset();
        rounded.reset();
    }
    if (rounded == true) return true; // the piece's history is the shape's
    history_ = std::move(whole);
    if (rounded == false) return false;
    if (!change) return std::nullopt;
    change_ = std::move(change);
    return true;
}

void HsStepContext::ApplyChange() const {
    const HsBrepTool change = std::move(*change_);
    change_.reset();
    if (history_ && !Boolean(history_->Result().shape, change.shape, change.adds)) sound_ = false;
}

bool HsStepContext::RoundHere(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                              const std::vector<double>& r2) {
    bool kernelFailed = false;
    if (RoundOnce(edges, r1, r2, &kernelFailed)) return true;
    if (!kernelFailed) return false;
    // The kernel's round, as its bevel, throws where its contour meets a line of touch
    // (a hole tangent to a side); the same shape without those lines it rounds, but there
    // it may drop a void the edges lie on (one touching the side along its seam).
    const HsBrepHistory given = *history_;
    if (WithoutLinesOfTouch(edges) && RoundOnce(edges, r1, r2, &kernelFailed)) return true;
    *history_ = given;
    return RoundOnVoid(edges, r1, r2);
}

bool HsStepContext::RoundOnce(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                              const std::vector<double>& r2, bool* kernelFailed) {
    std::vector<double> radii; // of the edges rounded alike
    for (size_t i = 0; i < edges.size(); ++i)
        if (r1[i] == r2[i]) radii.push_back(r1[i]);
    if (!Blendable(edges, radii, true)) return false;
    const TopoDS_Shape before = Shape();
    const HsBlendOrder order(before);
    BRepFilletAPI_MakeFillet maker(order.Shape());
    double largest = 0.0, evolvingMost = 0.0;
    std::vector<std::pair<double, TopoDS_Edge>> alike;
    std::vector<TopoDS_Shape> evolving;
    TopTools_IndexedDataMapOfShapeListOfShape faces; // of each edge, mapped once when needed
    for (size_t i = 0; i < edges.size(); ++i) {
        if (r1[i] <= 0 || r2[i] <= 0) return false;
        largest = std::max({largest, r1[i], r2[i]});
        if (r1[i] == r2[i]) {
            try {
                maker.Add(r1[i], edges[i]);
            } catch (const Standard_Failure&) {
                *kernelFailed = true;
                return false;
            }
            alike.emplace_back(r1[i], edges[i]);
            continue;
        }
        // The kernel's evolving round does not close at a box's corners; a ruled
        // corner piece from one end's section to the other's takes its place.
        gp_Dir d1, d2;
        if (faces.IsEmpty()) TopExp::MapShapesAndAncestors(Shape(), TopAbs_EDGE, TopAbs_FACE, faces);
        if (!HsCornerDirections(faces, edges[i], &d1, &d2)) return false;
        BRepAdaptor_Curve curve(edges[i]);
        BRepOffsetAPI_ThruSections piece(true, true);
        piece.AddWire(CornerSection(curve.Value(curve.FirstParameter()), d1, d2, r1[i]));
        piece.AddWire(CornerSection(curve.Value(curve.LastParameter()), d1, d2, r2[i]));
        piece.Build();
        if (!piece.IsDone()) return false;
        evolving.push_back(piece.Shape());
        const double r = std::max(r1[i], r2[i]);
        evolvingMost += (curve.LastParameter() - curve.FirstParameter()) * r * r;
    }
    const double most = evolvingMost + BlendMost(maker, largest);
    if (HsBandPastCentre(maker, order.Shape(), alike) || HsEndOnNarrowerBand(maker, order.Shape(), alike))
        return false;
    if (maker.NbContours() > 0) {
        try {
            maker.Build();
        } catch (const Standard_Failure&) {
            *kernelFailed = true;
            return false;
        }
        *kernelFailed = !maker.IsDone();
        const HsBlendAgain again = [&alike](const TopoDS_Shape& reversed) {
            auto remade = std::make_unique<BRepFilletAPI_MakeFillet>(reversed);
            for (const auto& [radius, edge] : alike)
                remade->Add(radius, edge);
            return std::unique_ptr<BRepFilletAPI_LocalOperation>(std::move(remade));
        };
        if (!maker.IsDone() || !HsSteadyInReverse(order, maker, again)) return false;
        ApplyBlend(order, maker);
    }
    for (const TopoDS_Shape& piece : evolving) {
        BRepAlgoAPI_Cut cut(Shape(), piece);
        if (!cut.IsDone() || cut.HasErrors()) return false;
        history_->Apply(cut, Name());
    }
    return BlendKept(before, most, largest);
}
