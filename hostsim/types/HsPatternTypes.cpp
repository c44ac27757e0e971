// The host's pattern and mirror types: "LPattern", "CirPattern", "CurvePattern", "SketchPattern",
// "TablePattern", "MirrorPattern" and "MirrorSolid". A pattern applies each seed feature's recorded tool
// solid again at every instance's placement (skipped instances left out; instance 0 is the seed itself) and
// copies seed bodies whole; seeds that record no tool (a fillet, a chamfer, seed faces) add nothing. A mirror
// solid fuses its bodies' mirror images.
//
// Their values are the keys each declares, the seeds of HsPatternViews.h among them.
// A curve pattern's instances step along each driving line from its start by the
// spacing; the driving sketch of a sketch pattern is its first sub-feature's sketch;
// a table pattern's instances move by each point less the first point.
#include <set>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include "host/CircularPatternData.h"
#include "host/CurvePatternData.h"
#include "host/HostSketch.h"
#include "host/LinearPatternData.h"
#include "host/MirrorPatternData.h"
#include "host/MirrorSolidData.h"
#include "host/SketchPatternData.h"
#include "host/TablePatternData.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsFeature.h"
#include "hostsim/rebuild/HsBrepStep.h"
#include "hostsim/types/HsPatternViews.h"

namespace {

// A count below 1, or a skipped instance outside the pattern.
constexpr LONG kRefusedCount = 24;
// The validators below return one of these codes to refuse a set of values, and 0 to accept it.
constexpr LONG kRefusedSkip = 25;

// Defines a getter and a putter over one stored flag. The macro argument is turned into the key
// string, so HS_FLAG(Param3) reads and writes "Param3". The name therefore has to match both the
// interface method and the key in the type's key list; renaming it in one place breaks the link.
#define HS_FLAG(name)                                                                                        \
    HRESULT Get##name(VARIANT_BOOL* f) override {                                                            \
        return Get(#name, f);                                                                                \
    }                                                                                                        \
    HRESULT Put##name(VARIANT_BOOL f) override {                                                             \
        return Put(#name, f);                                                                                \
    }
// The same pairing for whole numbers, used for counts as well as for codes whose meaning the key
// lists leave blank.
#define HS_LONG(name)                                                                                        \
    HRESULT Get##name(LONG* v) override {                                                                    \
        return Get(#name, v);                                                                                \
    }                                                                                                        \
    HRESULT Put##name(LONG v) override {                                                                     \
        return Put(#name, v);                                                                                \
    }
// The same pairing for doubles. The unit belongs to the key's declaration, not to the accessor.
#define HS_DOUBLE(name)                                                                                      \
    HRESULT Get##name(double* v) override {                                                                  \
        return Get(#name, v);                                                                                \
    }                                                                                                        \
    HRESULT Put##name(double v) override {                                                                   \
        return Put(#name, v);                                                                                \
    }

// Builds on the skips base because a linear pattern can leave instances out; SeedKeys is called
// with true for the same types that use this base. The kinds, the directions and SecondDirection
// get no putter here, unlike the members made by the macros.
class HsLinearPatternView : public HsPatternSkipsView<IKvLinearPatternData> {
public:
    using HsPatternSkipsView::HsPatternSkipsView;
    HS_FLAG(Param3)
    HS_FLAG(Param4)
    HS_FLAG(Param9)
    HS_FLAG(Param10)
    HS_FLAG(Param22)
    HS_LONG(Count1)
    HS_LONG(Count2)
    HS_DOUBLE(Spacing1)
    HS_DOUBLE(Spacing2)
    HRESULT GetDirection1Kind(LONG* v) override { return Get("Direction1Kind", v); }
    // The build step never reads the kind keys. AxisOf decides between an edge and a reference
    // axis from the type of the stored value itself.
    HRESULT GetDirection2Kind(LONG* v) override { return Get("Direction2Kind", v); }
    HRESULT GetDirection1(IDispatch** r) override { return Reference("Direction1", r); }
    HRESULT GetDirection2(IDispatch** r) override { return Reference("Direction2", r); }
    HRESULT GetSecondDirection(VARIANT_BOOL* f) override { return Get("SecondDirection", f); }
};

// A circular pattern has a single count, so a skipped index is simply the number of angle steps
// from the seed.
class HsCircularPatternView : public HsPatternSkipsView<IKvCircularPatternData> {
public:
    using HsPatternSkipsView::HsPatternSkipsView;
    HS_FLAG(Param3)
    HS_FLAG(Param4)
    HS_FLAG(Param5)
    HS_FLAG(Param6)
    HS_LONG(Count)
    HS_DOUBLE(Angle)
    HRESULT GetAxisKind(LONG* v) override { return Get("AxisKind", v); }
    HRESULT GetAxis(IDispatch** r) override { return Reference("Axis", r); }
};

// Uses the same Count, Spacing and SecondDirection key names as the linear view, which is what
// lets both types share ValidateGrid and GridPlacements.
class HsCurvePatternView : public HsPatternSkipsView<IKvCurvePatternData> {
public:
    using HsPatternSkipsView::HsPatternSkipsView;
    HS_FLAG(Param4)
    HS_FLAG(Param5)
    HS_FLAG(Param6)
    HS_FLAG(Param8)
    HS_FLAG(Param12)
    HS_FLAG(Param14)
    HS_FLAG(Param16)
    HS_LONG(Count1)
    HS_LONG(Count2)
    HS_LONG(Param10)
    HS_LONG(Param11)
    HS_DOUBLE(Spacing1)
    HS_DOUBLE(Spacing2)
    HRESULT GetSecondDirection(VARIANT_BOOL* f) override { return Get("SecondDirection", f); }
    HRESULT GetCurve1(IDispatch** c) override { return Reference("Curve1", c); }
    HRESULT GetCurve2(IDispatch** c) override { return Reference("Curve2", c); }
};

// Uses the plain seeds base, as this type declares no "Skipped" key: its instances follow the
// sketch's points, and leaving one out means having no point there.
class HsSketchPatternView : public HsPatternSeedsView<IKvSketchPatternData> {
public:
    using HsPatternSeedsView::HsPatternSeedsView;
    HS_FLAG(Param4)
    HRESULT GetReferenceFlag(VARIANT_BOOL* f) override { return Get("ReferenceFlag", f); }
    HRESULT GetReferenceKind(LONG* v) override { return Get("ReferenceKind", v); }
    HRESULT GetReferenceEntity(IDispatch** r) override { return Reference("ReferenceEntity", r); }
    HRESULT GetTriple(double* values) override { return Doubles("Triple", 3, values); }
};

// Instances come from listed coordinates, so there is no skip list here either. Param4 and the
// references get no putter in this class.
class HsTablePatternView : public HsPatternSeedsView<IKvTablePatternData> {
public:
    using HsPatternSeedsView::HsPatternSeedsView;
    HS_FLAG(Param3)
    HRESULT GetParam4(VARIANT_BOOL* f) override { return Get("Param4", f); }
    HRESULT GetReferenceKind(LONG* v) override { return Get("ReferenceKind", v); }
    HRESULT GetReferenceEntity(IDispatch** r) override { return Reference("ReferenceEntity", r); }
    HRESULT GetTransformEntity(IDispatch** r) override { return Reference("TransformEntity", r); }
    HRESULT GetFirstPoint(double* point) override { return Doubles("FirstPoint", 3, point); }
    // "PointValues" is one flat list with three numbers per point, so two points are held as six
    // values.
    HRESULT GetPointValueCount(LONG* count) override {
        return Count<std::vector<double>>("PointValues", count);
    }
    HRESULT GetPointValues(LONG count, double* values) override {
        return Doubles("PointValues", count, values);
    }
};

// A mirror pattern has one instance, the image, so it needs neither counts nor skips.
class HsMirrorPatternView : public HsPatternSeedsView<IKvMirrorPatternData> {
public:
    using HsPatternSeedsView::HsPatternSeedsView;
    HS_FLAG(Param3)
    HRESULT GetMirrorReferenceKind(LONG* v) override { return Get("MirrorReferenceKind", v); }
    HRESULT GetMirrorReference(IDispatch** r) override { return Reference("MirrorReference", r); }
};

// Differs from the mirror pattern in its build step: that one repeats seed features and bodies,
// while this type works on the bodies alone.
class HsMirrorSolidView : public HsPatternSeedsView<IKvMirrorSolidData> {
public:
    using HsPatternSeedsView::HsPatternSeedsView;
    HRESULT GetParam3(VARIANT_BOOL* f) override { return Get("Param3", f); }
    HRESULT GetParam4(VARIANT_BOOL* f) override { return Get("Param4", f); }
    HRESULT GetMirrorReference(IDispatch** r) override { return Reference("MirrorReference", r); }
};

// An absent key and a value of another type both give an empty list, so a pattern without
// "Skipped" leaves nothing out and callers need no separate test.
std::vector<LONG> Longs(const HsValues& v, const std::string& key) {
    const HsValue* found = v.Find(key);
    const auto* list = found ? std::get_if<std::vector<LONG>>(found) : nullptr;
    return list ? *list : std::vector<LONG>();
}

// The host object of a reference value as interface I (with a reference), or null.
template <class I> I* ObjectOf(const HsValue* value) {
    // get_if yields a pointer to the stored pointer, so both levels are tested before the call.
    // The answer stays null when the object does not offer the interface; otherwise the caller
    // owns a reference and must release it.
    IDispatch* const* object = value ? std::get_if<IDispatch*>(value) : nullptr;
    I* answer = nullptr;
    if (object && *object) (*object)->QueryInterface(KvIidOf<I>::get(), reinterpret_cast<void**>(&answer));
    return answer;
}

// A reference axis, or the line through an edge's ends.
bool AxisOf(const HsStepContext& c, const std::string& key, gp_Ax1* axis) {
    const HsValue* value = c.Values().Find(key);
    if (!value) return false;
    // A reference is stored either as a locator, which is looked up as an edge in the shape, or as
    // a host object, handled below. A lookup that finds nothing, or something other than an edge,
    // fails the step.
    if (const auto* locator = std::get_if<HsLocator>(value)) {
        const TopoDS_Shape edge = c.Locate(*locator);
        if (edge.IsNull() || edge.ShapeType() != TopAbs_EDGE) return false;
        BRepAdaptor_Curve curve(TopoDS::Edge(edge));
        // The axis runs from the curve's first parameter to its last: an edge from (0,0,0) to
        // (2,0,0) gives direction (1,0,0) through the origin. The edge's orientation flag plays no
        // part in it.
        const gp_Pnt a = curve.Value(curve.FirstParameter()), b = curve.Value(curve.LastParameter());
        // gp_Dir cannot be built from a zero-length vector, so coincident ends are refused first.
        // A closed edge, such as a full circle, is turned away here.
        if (a.Distance(b) < 1e-12) return false;
        *axis = gp_Ax1(a, gp_Dir(gp_Vec(a, b)));
        return true;
    }
    IRefAxis* ref = ObjectOf<IRefAxis>(value);
    if (!ref) return false;
    double g[6] = {};
    // The six numbers are read as two points on the axis. The result is kept in a flag so that the
    // reference can be released once, before any of the returns that follow.
    const bool read = SUCCEEDED(ref->GetGeometry(6, g));
    ref->Release();
    const gp_Pnt a(g[0], g[1], g[2]), b(g[3], g[4], g[5]);
    if (!read || a.Distance(b) < 1e-12) return false;
    *axis = gp_Ax1(a, gp_Dir(gp_Vec(a, b)));
    return true;
}

// A reference plane, or the plane of a planar face.
bool PlaneOf(const HsStepContext& c, const std::string& key, gp_Pln* plane) {
    // Works like AxisOf: a locator must lead to a face, and anything else is asked for as a
    // reference plane. The output is written only on success, so callers must not use it after
    // false.
    const HsValue* value = c.Values().Find(key);
    if (!value) return false;
    if (const auto* locator = std::get_if<HsLocator>(value)) {
        const TopoDS_Shape face = c.Locate(*locator);
        if (face.IsNull() || face.ShapeType() != TopAbs_FACE) return false;
        BRepAdaptor_Surface surface(TopoDS::Face(face));
        // A curved face has no single plane to mirror in, so it is refused rather than
        // approximated.
        if (surface.GetType() != GeomAbs_Plane) return false;
        *plane = surface.Plane();
        return true;
    }
    IRefPlane* ref = ObjectOf<IRefPlane>(value);
    if (!ref) return false;
    // Of the nine numbers, the first three are used as a point on the plane and the next three as
    // its normal; the last three are not needed. The normal may have any length above the limit,
    // because gp_Dir scales it to 1.
    double g[9] = {};
    const bool read = SUCCEEDED(ref->GetGeometry(9, g));
    ref->Release();
    const gp_Vec normal(g[3], g[4], g[5]);
    if (!read || normal.Magnitude() < 1e-12) return false;
    *plane = gp_Pln(gp_Pnt(g[0], g[1], g[2]), gp_Dir(normal));
    return true;
}

// The solids of the current shape that hold the faces the "Bodies" locators find.
std::vector<TopoDS_Shape> SeedBodies(const HsStepContext& c) {
    // The result has an entry for each locator whose face is found in a solid, in locator order.
    // With no current shape, or with no match, it is empty, and the callers treat that as nothing
    // to do.
    std::vector<TopoDS_Shape> found;
    if (!c.HasShape()) return found;
    for (const HsLocator& l : c.Values().Locators("Bodies")) {
        const TopoDS_Shape face = c.Locate(l);
        if (face.IsNull()) continue;
        for (TopExp_Explorer solid(c.Shape(), TopAbs_SOLID); solid.More(); solid.Next()) {
            TopTools_IndexedMapOfShape faces;
            TopExp::MapShapes(solid.Current(), TopAbs_FACE, faces);
            // The map compares shapes without regard to orientation, so a face is recognised even
            // when the solid holds it reversed. The first solid that contains it is taken and the
            // search stops.
            if (faces.Contains(face)) {
                found.push_back(solid.Current());
                break;
            }
        }
    }
    return found;
}

// Applies the seeds at each placement: their tools again, bodies as copies.
bool ApplyInstances(HsStepContext& c, const std::vector<gp_Trsf>& placements) {
    // The tools are collected by value before Add or Remove is called, so the body locators are
    // resolved against the shape as it stood when the step began.
    std::vector<HsBrepTool> tools;
    // Entries that are not this host's features, and features with no recorded tool, are passed
    // over without failing the step. A pattern whose seeds are all fillets therefore succeeds and
    // changes nothing.
    const HsValue* seeds = c.Values().Find("SeedFeatures");
    if (const auto* list = seeds ? std::get_if<std::vector<IDispatch*>>(seeds) : nullptr)
        for (IDispatch* object : *list)
            if (auto* seed = dynamic_cast<HsFeature*>(object))
                if (const HsBrepTool* tool = c.ToolOf(seed->Name())) tools.push_back(*tool);
    // Whole bodies join the list as adding tools, so the loop below treats them just like a boss.
    for (const TopoDS_Shape& body : SeedBodies(c))
        tools.push_back(HsBrepTool{body, true, nullptr});
    // Moved shapes are gathered into one compound to add and one to remove, so Add and Remove run
    // at most once whatever the number of instances. Two adding tools at three placements make six
    // shapes in a single Add.
    BRep_Builder builder;
    TopoDS_Compound adds, removes;
    builder.MakeCompound(adds);
    builder.MakeCompound(removes);
    bool anyAdd = false, anyRemove = false;
    for (const gp_Trsf& placement : placements)
        for (const HsBrepTool& tool : tools) {
            // The last argument asks for the geometry to be copied, so an instance does not share
            // its geometry with the seed's tool.
            const TopoDS_Shape moved = BRepBuilderAPI_Transform(tool.shape, placement, true).Shape();
            builder.Add(tool.adds ? adds : removes, moved);
            (tool.adds ? anyAdd : anyRemove) = true;
        }
    // Adding comes before removing, whatever the order of the seeds. With a boss and a hole
    // through it as seeds, each new boss must be in place before its hole is cut, or the boss
    // would fill the hole again. The flags keep empty compounds out of both calls.
    if (anyAdd && !c.Add(adds)) return false;
    if (anyRemove && !c.Remove(removes)) return false;
    return true;
}

bool Skipped(const std::set<LONG>& skipped, LONG index) {
    return skipped.count(index) != 0;
}

// Grids of Count1 by Count2 (1 without the second direction).
LONG ValidateGrid(const HsValues& v) {
    // Count2 counts as 1 unless SecondDirection is set, so a leftover Count2 of 0 does no harm in
    // a one-way pattern. GridPlacements has to apply the same rule, or the skipped numbers would
    // point at other cells than those checked here.
    const bool second = v.Bool("SecondDirection");
    const LONG n1 = v.Long("Count1"), n2 = second ? v.Long("Count2") : 1;
    if (n1 < 1 || n2 < 1) return kRefusedCount;
    // Numbers run from 0 to one less than the number of cells: a 3 by 2 grid accepts 0 to 5 and
    // refuses 6. Skipping 0 is accepted but has no effect, since the seed's own cell is never
    // placed.
    for (LONG index : Longs(v, "Skipped"))
        if (index < 0 || index >= n1 * n2) return kRefusedSkip;
    return 0;
}

// The placements of a grid's cells other than the seed's and the skipped ones.
std::vector<gp_Trsf> GridPlacements(const HsValues& v, const gp_Vec& d1, const gp_Vec& d2) {
    // Both directions must be unit vectors, because the spacings are multiplied straight onto them
    // as lengths.
    const bool second = v.Bool("SecondDirection");
    const LONG n1 = v.Long("Count1"), n2 = second ? v.Long("Count2") : 1;
    const std::vector<LONG> skippedList = Longs(v, "Skipped");
    // The set gives quick lookups and absorbs a number listed twice.
    const std::set<LONG> skipped(skippedList.begin(), skippedList.end());
    std::vector<gp_Trsf> placements;
    for (LONG i = 0; i < n1; ++i)
        for (LONG j = 0; j < n2; ++j) {
            // The second direction varies fastest. With Count1 3 and Count2 2, index 3 is i = 1, j
            // = 1, one step along both directions, and index 4 is i = 2, j = 0.
            const LONG index = i * n2 + j;
            if (index == 0 || Skipped(skipped, index)) continue;
            // The spacing is the distance between neighbours, not the total length: a spacing of
            // 0.01 puts i = 2 at 0.02 from the seed. A negative spacing runs the other way.
            gp_Vec shift = d1 * (v.Double("Spacing1") * double(i));
            if (second) shift += d2 * (v.Double("Spacing2") * double(j));
            gp_Trsf t;
            t.SetTranslation(shift);
            placements.push_back(t);
        }
    return placements;
}

// Only the directions of the two axes matter; their locations are dropped. Without a second
// direction d2 keeps its default value, which is harmless because GridPlacements then never adds
// it.
bool BuildLinearPattern(HsStepContext& c) {
    gp_Ax1 d1, d2;
    if (!AxisOf(c, "Direction1", &d1)) return false;
    if (c.Values().Bool("SecondDirection") && !AxisOf(c, "Direction2", &d2)) return false;
    return ApplyInstances(c, GridPlacements(c.Values(), gp_Vec(d1.Direction()), gp_Vec(d2.Direction())));
}

// The one-count form of ValidateGrid: with Count 6, the skipped numbers may be 0 to 5.
LONG ValidateCircularPattern(const HsValues& v) {
    const LONG n = v.Long("Count");
    if (n < 1) return kRefusedCount;
    for (LONG index : Longs(v, "Skipped"))
        if (index < 0 || index >= n) return kRefusedSkip;
    return 0;
}

bool BuildCircularPattern(HsStepContext& c) {
    const HsValues& v = c.Values();
    gp_Ax1 axis;
    if (!AxisOf(c, "Axis", &axis)) return false;
    const std::vector<LONG> skippedList = Longs(v, "Skipped");
    const std::set<LONG> skipped(skippedList.begin(), skippedList.end());
    std::vector<gp_Trsf> placements;
    // Starts at 1 because instance 0 is the seed where it already stands. A count of 1 leaves no
    // placements, and the step still succeeds.
    for (LONG k = 1; k < v.Long("Count"); ++k) {
        if (Skipped(skipped, k)) continue;
        gp_Trsf t;
        // Every instance is turned from the seed's position, not from the previous instance. With
        // Count 4 and a quarter turn in radians, the instances stand at 90, 180 and 270 degrees,
        // counted right-handed about the axis direction.
        t.SetRotation(axis, v.Double("Angle") * double(k));
        placements.push_back(t);
    }
    return ApplyInstances(c, placements);
}

// The unit direction of a driving line in model space.
bool LineDirection(const HsStepContext& c, const std::string& key, gp_Vec* direction) {
    // Unlike AxisOf, this takes neither locators nor interfaces: the value must be one of this
    // host's own sketch curve objects, and a line. Arcs and other curve kinds fail the step.
    const HsValue* value = c.Values().Find(key);
    IDispatch* const* object = value ? std::get_if<IDispatch*>(value) : nullptr;
    auto* curve = object ? dynamic_cast<HsSketchCurve*>(*object) : nullptr;
    if (!curve || curve->Data().kind != kvSketchCurveLine || curve->Data().points.size() < 2) return false;
    // The line's points are in sketch coordinates, so they are carried into model space by the
    // first sub-feature's sketch. Without such a sketch the coordinates are used as they are.
    HsSketch* sketch = c.FirstSubSketch();
    const auto& points = curve->Data().points;
    gp_Pnt a(points[0][0], points[0][1], points[0][2]), b(points[1][0], points[1][1], points[1][2]);
    if (sketch)
        a = HsStepContext::ToModel(*sketch, points[0]), b = HsStepContext::ToModel(*sketch, points[1]);
    // A vector of no length cannot be normalized. Scaling to length 1 keeps the spacing a true
    // distance: a line from (0,0,0) to (0,3,0) gives (0,1,0), not a step three times too long.
    if (a.Distance(b) < 1e-12) return false;
    *direction = gp_Vec(a, b).Normalized();
    return true;
}

bool BuildCurvePattern(HsStepContext& c) {
    // d2 is a filler that is used only when SecondDirection is set, and by then LineDirection has
    // replaced it.
    gp_Vec d1, d2(0, 1, 0);
    if (!LineDirection(c, "Curve1", &d1)) return false;
    if (c.Values().Bool("SecondDirection") && !LineDirection(c, "Curve2", &d2)) return false;
    return ApplyInstances(c, GridPlacements(c.Values(), d1, d2));
}

bool BuildSketchPattern(HsStepContext& c) {
    HsSketch* sketch = c.FirstSubSketch();
    if (!sketch) return false;
    const std::vector<HsSketchPoint*> points = sketch->Points();
    // A sketch without points is a pattern without instances and succeeds, whereas having no
    // sketch at all fails.
    if (points.empty()) return true;
    // The first point stands for the seed, so the loop starts at the second. Points at (1,0,0),
    // (3,0,0) and (3,1,0) in model space give shifts of (2,0,0) and (2,1,0). Changing the order of
    // the points can change which one is the origin of every shift.
    const gp_Pnt first = HsStepContext::ToModel(*sketch, points.front()->Coords());
    std::vector<gp_Trsf> placements;
    for (size_t i = 1; i < points.size(); ++i) {
        gp_Trsf t;
        t.SetTranslation(first, HsStepContext::ToModel(*sketch, points[i]->Coords()));
        placements.push_back(t);
    }
    return ApplyInstances(c, placements);
}

bool BuildTablePattern(HsStepContext& c) {
    // FirstPoint is the position that belongs to the seed. Its size is checked here because the
    // validator looks at PointValues alone.
    const std::vector<double> first = c.Values().Doubles("FirstPoint");
    const std::vector<double> values = c.Values().Doubles("PointValues");
    if (first.size() != 3) return false;
    std::vector<gp_Trsf> placements;
    // Each triple makes an instance, including the first, unlike the sketch pattern. With
    // FirstPoint (1,0,0), the values 3,0,0 give a shift of (2,0,0). The test is written as i + 2 <
    // size because size() is unsigned, and subtracting from an empty list's size would wrap round.
    for (size_t i = 0; i + 2 < values.size(); i += 3) {
        gp_Trsf t;
        t.SetTranslation(gp_Vec(values[i] - first[0], values[i + 1] - first[1], values[i + 2] - first[2]));
        placements.push_back(t);
    }
    return ApplyInstances(c, placements);
}

gp_Trsf MirrorIn(const gp_Pln& plane) {
    gp_Trsf t;
    // The overload matters: given a gp_Ax2, SetMirror reflects across the plane square to its main
    // direction, while a gp_Ax1 would give a half turn about a line. In the plane x = 0, the point
    // (2,1,0) goes to (-2,1,0).
    t.SetMirror(plane.Position().Ax2());
    return t;
}

// The mirror image is handled as the single placement of a pattern, so seed cuts are mirrored as
// cuts and bosses as bosses.
bool BuildMirrorPattern(HsStepContext& c) {
    gp_Pln plane;
    if (!PlaneOf(c, "MirrorReference", &plane)) return false;
    return ApplyInstances(c, {MirrorIn(plane)});
}

// Does not go through ApplyInstances, so "SeedFeatures" is not consulted; just the bodies found by
// their faces are mirrored.
bool BuildMirrorSolid(HsStepContext& c) {
    gp_Pln plane;
    if (!PlaneOf(c, "MirrorReference", &plane)) return false;
    const std::vector<TopoDS_Shape> bodies = SeedBodies(c);
    // The plane is resolved before this test, so a missing plane fails the step even when there
    // are no bodies, while no bodies with a good plane leaves the shape as it is.
    if (bodies.empty()) return true;
    BRep_Builder builder;
    TopoDS_Compound images;
    builder.MakeCompound(images);
    for (const TopoDS_Shape& body : bodies)
        builder.Add(images, BRepBuilderAPI_Transform(body, MirrorIn(plane), true).Shape());
    // The images go in as one compound, so the originals stay and the fuse is done in a single
    // call.
    return c.Add(images);
}

using K = HsValueKind;
constexpr HsValueUnit kNoUnit = HsValueUnit::None, kLengthUnit = HsValueUnit::Length;

// The seeds, and the skipped instances of the types that skip some.
std::vector<HsValueKey> SeedKeys(bool skips, std::vector<HsValueKey> own) {
    // The shared keys are appended to the type's own list, which is taken by value. SeedFaces is
    // declared so that the value can be held, but no build step here reads it.
    own.push_back({"SeedFeatures", K::Object, kNoUnit, {}, "the seed features"});
    own.push_back({"SeedFaces", K::Locators, kNoUnit, {}, "the seed faces"});
    own.push_back({"Bodies", K::Locators, kNoUnit, {}, "a face of each seed body"});
    if (skips) own.push_back({"Skipped", K::Codes, kNoUnit, {}, "the instances left out, numbered from 0"});
    return own;
}

// Shared by the sketch and table patterns; the wording has to keep pace with the {0, 1, 2} code
// lists beside it.
const char* const kEntityKinds = "0 an edge, 1 a sketch point, 2 a vertex";

// The kind keys list the codes they take, while the counts leave that list empty because
// ValidateGrid sets their range.
std::vector<HsValueKey> LinearPatternKeys() {
    const char* const kinds = "0 reference axis, 1 straight edge, 2 named entity, 3 curve";
    return SeedKeys(true, {
        HsFlagKey("Param3"), HsFlagKey("Param4"), HsFlagKey("Param9"), HsFlagKey("Param10"),
        HsFlagKey("Param22"),
        {"Direction1Kind", K::Code, kNoUnit, {0, 1, 2, 3}, kinds},
        {"Direction2Kind", K::Code, kNoUnit, {0, 1, 2, 3}, kinds},
        {"Direction1", K::Reference, kNoUnit, {}, "a reference axis or a straight edge"},
        {"Direction2", K::Reference, kNoUnit, {}, "a reference axis or a straight edge"},
        {"Count1", K::Code, kNoUnit, {}, "1 or more"},
        {"Count2", K::Code, kNoUnit, {}, "1 or more, with SecondDirection"},
        {"Spacing1", K::Number, kLengthUnit, {}, ""},
        {"Spacing2", K::Number, kLengthUnit, {}, ""},
        HsFlagKey("SecondDirection"),
    });
}

// Angle carries the angle unit, and the build step hands its value to SetRotation unchanged, which
// takes radians.
std::vector<HsValueKey> CircularPatternKeys() {
    return SeedKeys(true, {
        HsFlagKey("Param3"), HsFlagKey("Param4"), HsFlagKey("Param5"), HsFlagKey("Param6"),
        {"AxisKind", K::Code, kNoUnit, {0, 1, 2}, "0 reference axis, 1 straight edge, 2 named entity"},
        {"Axis", K::Reference, kNoUnit, {}, "a reference axis or a straight edge"},
        {"Count", K::Code, kNoUnit, {}, "1 or more"},
        {"Angle", K::Number, HsValueUnit::Angle, {}, "between instances"},
    });
}

// Curve1 and Curve2 are object keys, not reference keys, because LineDirection needs the sketch
// curve object itself and cannot use a locator.
std::vector<HsValueKey> CurvePatternKeys() {
    return SeedKeys(true, {
        HsFlagKey("Param4"), HsFlagKey("Param5"), HsFlagKey("Param6"), HsFlagKey("Param8"),
        HsFlagKey("Param12"), HsFlagKey("Param14"), HsFlagKey("Param16"),
        {"Param10", K::Code, kNoUnit, {}, ""},
        {"Param11", K::Code, kNoUnit, {}, ""},
        {"Count1", K::Code, kNoUnit, {}, "1 or more"},
        {"Count2", K::Code, kNoUnit, {}, "1 or more, with SecondDirection"},
        {"Spacing1", K::Number, kLengthUnit, {}, ""},
        {"Spacing2", K::Number, kLengthUnit, {}, ""},
        HsFlagKey("SecondDirection"),
        {"Curve1", K::Object, kNoUnit, {}, "a line of the first sub-feature's sketch"},
        {"Curve2", K::Object, kNoUnit, {}, "a line of the first sub-feature's sketch"},
    });
}

// None of these own keys steers the geometry: BuildSketchPattern takes its positions from the
// sub-feature's sketch.
std::vector<HsValueKey> SketchPatternKeys() {
    return SeedKeys(false, {
        HsFlagKey("Param4"), HsFlagKey("ReferenceFlag"),
        {"ReferenceKind", K::Code, kNoUnit, {0, 1, 2}, kEntityKinds},
        {"ReferenceEntity", K::Reference, kNoUnit, {}, ""},
        {"Triple", K::Numbers, kLengthUnit, {}, "three lengths"},
    });
}

// Of these own keys, FirstPoint and PointValues drive the build; the rest are kept for the view to
// hand back.
std::vector<HsValueKey> TablePatternKeys() {
    return SeedKeys(false, {
        HsFlagKey("Param3"), HsFlagKey("Param4"),
        {"ReferenceKind", K::Code, kNoUnit, {0, 1, 2}, kEntityKinds},
        {"ReferenceEntity", K::Reference, kNoUnit, {}, ""},
        {"TransformEntity", K::Reference, kNoUnit, {}, ""},
        {"FirstPoint", K::Numbers, kLengthUnit, {}, "x, y, z"},
        {"PointValues", K::Numbers, kLengthUnit, {}, "x, y, z per point"},
    });
}

// PlaneOf goes by the stored value itself, so MirrorReferenceKind does not influence the build.
std::vector<HsValueKey> MirrorPatternKeys() {
    return SeedKeys(false, {
        HsFlagKey("Param3"),
        {"MirrorReferenceKind", K::Code, kNoUnit, {0, 1}, "0 a planar face, 1 a reference plane"},
        {"MirrorReference", K::Reference, kNoUnit, {}, "a planar face or a reference plane"},
    });
}

std::vector<HsValueKey> MirrorSolidKeys() {
    return SeedKeys(false, {
        HsFlagKey("Param3"), HsFlagKey("Param4"),
        {"MirrorReference", K::Reference, kNoUnit, {}, "a planar face or a reference plane"},
    });
}

} // namespace

// A pattern the host was given no seed features of has none.
const HsValues kNoSeeds{{"SeedFeatures", std::vector<IDispatch*>()}};

// Each chain ties one type name to its view, its keys, its check and its build step. The key
// strings are the only link between those parts, so a key added to a view or a build step belongs
// in that type's key list too.
void HsDeclarePatternTypes() {
    HsFeatureTypes::Declare(L"LPattern")
        .View<HsLinearPatternView, IKvLinearPatternData>()
        .Keys(LinearPatternKeys())
        .Validate(ValidateGrid)
        .Step(BuildLinearPattern)
        .Defaults(kNoSeeds);
    HsFeatureTypes::Declare(L"CirPattern")
        .View<HsCircularPatternView, IKvCircularPatternData>()
        .Keys(CircularPatternKeys())
        .Validate(ValidateCircularPattern)
        .Step(BuildCircularPattern)
        .Defaults(kNoSeeds);
    // ValidateGrid serves here as well, since it reads keys that both grid types declare under the
    // same names.
    HsFeatureTypes::Declare(L"CurvePattern")
        .View<HsCurvePatternView, IKvCurvePatternData>()
        .Keys(CurvePatternKeys())
        .Validate(ValidateGrid)
        .Step(BuildCurvePattern)
        .Defaults(kNoSeeds);
    // The validator accepts everything; a missing sketch shows up later, when the step returns
    // false.
    HsFeatureTypes::Declare(L"SketchPattern")
        .View<HsSketchPatternView, IKvSketchPatternData>()
        .Keys(SketchPatternKeys())
        .Validate([](const HsValues&) { return LONG(0); })
        .Step(BuildSketchPattern)
        .Defaults(kNoSeeds);
    // PointValues must hold whole triples: 6 values pass and 7 are refused. An empty list passes
    // too and yields no instances.
    HsFeatureTypes::Declare(L"TablePattern")
        .View<HsTablePatternView, IKvTablePatternData>()
        .Keys(TablePatternKeys())
        .Validate(
            [](const HsValues& v) { return v.Doubles("PointValues").size() % 3 == 0 ? 0 : kRefusedCount; })
        .Step(BuildTablePattern)
        .Defaults(kNoSeeds);
    // Nothing is checked up front for either mirror type, so an unusable mirror reference is
    // reported by the build step through PlaneOf.
    HsFeatureTypes::Declare(L"MirrorPattern")
        .View<HsMirrorPatternView, IKvMirrorPatternData>()
        .Keys(MirrorPatternKeys())
        .Validate([](const HsValues&) { return LONG(0); })
        .Step(BuildMirrorPattern)
        .Defaults(kNoSeeds);
    HsFeatureTypes::Declare(L"MirrorSolid")
        .View<HsMirrorSolidView, IKvMirrorSolidData>()
        .Keys(MirrorSolidKeys())
        .Validate([](const HsValues&) { return LONG(0); })
        .Step(BuildMirrorSolid)
        .Defaults(kNoSeeds);
}
