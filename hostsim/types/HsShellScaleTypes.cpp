// The host's shell ("Shell") and scale ("Scale") types, with the values each declares.
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <ShapeFix_ShapeTolerance.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_GTrsf.hxx>

#include <vector>

#include "host/ScaleData.h"
#include "host/ShellData.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepStep.h"
#include "hostsim/types/HsEntityListView.h"
#include "hostsim/types/HsListView.h"

namespace {

// A refused thickness or factor (not above 0).
constexpr LONG kRefusedValue = 31;

// Exposes the declared shell values by key, so the key strings here must match those in ShellKeys
// exactly. Values are stored as given; the range check is left to ValidateShell.
class HsShellView : public HsEntityListView<IKvShellData> {
public:
    using HsEntityListView::HsEntityListView;
    HRESULT GetThickness(double* t) override { return Get("Thickness", t); }
    HRESULT PutThickness(double t) override { return Put("Thickness", t); }
    HRESULT GetParam2(LONG* v) override { return Get("Param2", v); }
    HRESULT PutParam2(LONG v) override { return Put("Param2", v); }
    HRESULT GetFaceCount(LONG* count) override { return GetCount("FaceCount", "Faces", count); }
    HRESULT GetFaces(LONG count, IDispatch** faces) override { return HandOut("Faces", count, faces); }
    HRESULT GetThicknessFaceCount(LONG* count) override {
        return GetCount("ThicknessFaceCount", "ThicknessFaces", count);
    }
    HRESULT GetThicknessFaces(LONG count, IDispatch** faces) override {
        return HandOut("ThicknessFaces", count, faces);
    }
    // The index counts from 0 into FaceThicknesses, whose entries pair by position with
    // ThicknessFaces. With two entries, indexes 0 and 1 answer and 2 gives E_INVALIDARG.
    HRESULT GetFaceThickness(LONG index, double* t) override {
        HS_CHECK_OUT(t);
        HS_FAULT("Shell::GetFaceThickness");
        const std::vector<double> list = Definition().Values().Doubles("FaceThicknesses");
        // The test for a negative index must come first, because the cast to size_t would turn -1
        // into a huge number.
        if (index < 0 || size_t(index) >= list.size()) return E_INVALIDARG;
        *t = list[size_t(index)];
        return S_OK;
    }
    // Replaces an existing entry and never lengthens the list, so an empty list refuses any index.
    HRESULT PutFaceThickness(LONG index, double t) override {
        HS_FAULT("Shell::PutFaceThickness");
        std::vector<double> list = Definition().Values().Doubles("FaceThicknesses");
        if (index < 0 || size_t(index) >= list.size()) return E_INVALIDARG;
        list[size_t(index)] = t;
        // The list read above is a local copy; without this write the change would be lost.
        Definition().Values().Set("FaceThicknesses", list);
        return S_OK;
    }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
};

// Answers 0 when the values are acceptable. Every entry of FaceThicknesses is tested, even one
// past the end of ThicknessFaces that BuildShell would not use.
LONG ValidateShell(const HsValues& v) {
    if (v.Double("Thickness") <= 0) return kRefusedValue;
    for (double t : v.Doubles("FaceThicknesses"))
        if (t <= 0) return kRefusedValue;
    return 0;
}

// The kernel's thick-solid maker with a wall of its own on some faces: the maker
// takes those only between its set-up and its build, which its one-call form does
// not leave room for.
class HsThickSolid : public BRepOffsetAPI_MakeThickSolid {
public:
    bool Make(const TopoDS_Shape& shape, const TopTools_ListOfShape& removed, double offset,
              const std::vector<std::pair<TopoDS_Face, double>>& ownOffsets) {
        // Clears the done state first, so that a failed build or an exception cannot leave the
        // maker reporting an earlier result.
        NotDone();
        // The base class uses this field to choose which algorithm answers its history queries.
        myLastUsedAlgo = OffsetAlgo_JOIN;
        // Initialize discards faces and offsets set before it, so it has to precede both loops
        // below. The sign of offset gives the side of the wall: negative goes into the body.
        myOffsetShape.Initialize(shape, offset, 1e-6, BRepOffset_Skin, Standard_False, Standard_False, GeomAbs_Arc);
        for (const TopoDS_Shape& face : removed)
            myOffsetShape.AddFace(TopoDS::Face(face));
        // These override the general offset on their own faces; the other faces keep the value
        // given to Initialize.
        for (const auto& own : ownOffsets)
            myOffsetShape.SetOffsetOnFace(own.first, own.second);
        myOffsetShape.MakeThickSolid();
        if (!myOffsetShape.IsDone()) return false;
        // Shape() throws unless Done() has been called, and it returns myShape, so both must be
        // set here.
        myShape = myOffsetShape.Shape();
        Done();
        return true;
    }
};

// The tolerances of a shape's faces, edges and vertices, to be put back.
class HsTolerances {
public:
    // Must run before the kernel works on the shape: copies of a TopoDS_Shape share the underlying
    // data, so later tolerance changes would show here too. The map counts from 1 and the vector
    // from 0, hence shape i goes with tolerance i - 1.
    explicit HsTolerances(const TopoDS_Shape& shape) {
        TopExp::MapShapes(shape, shapes_);
        for (int i = 1; i <= shapes_.Extent(); ++i) tolerances_.push_back(Of(shapes_(i)));
    }
    // Puts back the tolerance of each sub-shape that is not part of kept.
    void RestoreOutside(const TopoDS_Shape& kept) const {
        // The map compares by shared data and location and ignores orientation, so a face that the
        // result uses reversed still counts as kept. With a null kept, the whole original shape is
        // restored.
        TopTools_IndexedMapOfShape inKept;
        TopExp::MapShapes(kept, inKept);
        ShapeFix_ShapeTolerance fix;
        // Entries of 0 stand for wires, shells and the like, which carry no tolerance. Passing the
        // sub-shape's own type limits the change to it; otherwise a face's value would spread to
        // its edges and vertices.
        for (int i = 1; i <= shapes_.Extent(); ++i)
            if (tolerances_[size_t(i - 1)] > 0 && !inKept.Contains(shapes_(i)))
                fix.SetTolerance(shapes_(i), tolerances_[size_t(i - 1)], shapes_(i).ShapeType());
    }

private:
    static double Of(const TopoDS_Shape& s) {
        switch (s.ShapeType()) {
        case TopAbs_VERTEX: return BRep_Tool::Tolerance(TopoDS::Vertex(s));
        case TopAbs_EDGE: return BRep_Tool::Tolerance(TopoDS::Edge(s));
        case TopAbs_FACE: return BRep_Tool::Tolerance(TopoDS::Face(s));
        default: return 0;
        }
    }
    TopTools_IndexedMapOfShape shapes_;
    std::vector<double> tolerances_;
};

// The thick-solid maker leaves its edges and vertices, and those of the shape it was
// given, with tolerances of a millimetre: a later Boolean takes anything that near a
// wall for the wall and loses the wall. The result gets the tolerances its geometry
// needs, the given shape's faces, edges and vertices outside it their own back.
void MendTolerances(const HsTolerances& given, const TopoDS_Shape& result) {
    // A null result means the build failed; then there is nothing to tighten and the given shape
    // is simply restored.
    if (!result.IsNull()) {
        // The order matters: everything is first lowered to 1e-7, then SameParameter raises edges
        // whose curves lie further apart, and UpdateTolerances raises edges and vertices to at
        // least those of the faces and edges they bound.
        ShapeFix_ShapeTolerance().SetTolerance(result, Precision::Confusion());
        BRepLib::SameParameter(result, Precision::Confusion(), Standard_True);
        BRepLib::UpdateTolerances(result);
    }
    given.RestoreOutside(result);
}

// Hollows the current body inwards and returns false, without touching the history, if there is no
// body, the kernel fails or the result is refused.
bool BuildShell(HsStepContext& c) {
    if (!c.HasShape()) return false;
    TopTools_ListOfShape removed;
    for (const HsLocator& l : c.Values().Locators("Faces")) {
        // A locator that finds nothing, or something other than a face, is skipped and does not
        // fail the step.
        const TopoDS_Shape face = c.Locate(l);
        if (!face.IsNull() && face.ShapeType() == TopAbs_FACE) removed.Append(face);
    }
    std::vector<std::pair<TopoDS_Face, double>> ownOffsets;
    const HsLocators own = c.Values().Locators("ThicknessFaces");
    const std::vector<double> thicknesses = c.Values().Doubles("FaceThicknesses");
    // Pairs by position and stops at the shorter list: with three faces and two thicknesses, the
    // third face gets the general wall. A face that is not found drops its own pair without
    // shifting later ones.
    for (size_t i = 0; i < own.size() && i < thicknesses.size(); ++i) {
        const TopoDS_Shape face = c.Locate(own[i]);
        // Thicknesses are stored positive, so the sign is turned to build inwards: 0.002 becomes
        // -0.002.
        if (!face.IsNull() && face.ShapeType() == TopAbs_FACE) ownOffsets.emplace_back(TopoDS::Face(face), -thicknesses[i]);
    }
    const TopoDS_Shape before = c.Shape();
    const HsTolerances tolerances(before);
    HsThickSolid maker;
    bool made = false;
    try {
        // A kernel exception is turned into a plain failure so that control still reaches
        // MendTolerances.
        made = maker.Make(before, removed, -c.Values().Double("Thickness"), ownOffsets);
    } catch (const Standard_Failure&) {
        made = false;
    }
    // Runs before the failure return because even a failed attempt may have changed tolerances in
    // the body that stays in use.
    MendTolerances(tolerances, made ? maker.Shape() : TopoDS_Shape());
    if (!made) return false;
    // A wall thicker than the body leaves no sound solid, or one no smaller than before; where
    // a round under the wall's thickness meets a bevel the kernel may answer the body again
    // with a face more, a hair smaller, that no measure takes: a shell takes material away.
    const TopoDS_Shape after = maker.Shape();
    // The relative margin absorbs rounding: from a volume of 1000, a result of 999.99995 is
    // refused, since it must be below 999.9999.
    const double volume = HsBrepUtil::Volume(after), was = HsBrepUtil::Volume(before);
    if (!BRepCheck_Analyzer(after).IsValid() || volume <= 0 || volume >= was * (1 - 1e-7)) return false;
    c.History()->Apply(maker, c.Name());
    return true;
}

class HsScaleView : public HsDataView<IKvScaleData> {
public:
    using HsDataView::HsDataView;
    // A missing factor reads as 1, the same fallback that ValidateScale and BuildScale use.
    HRESULT GetFactors(double* f1, double* f2, double* f3, VARIANT_BOOL* uniform) override {
        if (!f1 || !f2 || !f3 || !uniform) return E_POINTER;
        HS_FAULT("Scale::GetFactors");
        const HsValues& v = Definition().Values();
        *f1 = v.Double("Factor1", 1.0);
        *f2 = v.Double("Factor2", 1.0);
        *f3 = v.Double("Factor3", 1.0);
        *uniform = v.Bool("Uniform") ? 1 : 0;
        return S_OK;
    }
    // Stores the factors unchecked; ValidateScale refuses those not above 0. Any nonzero uniform
    // counts as true.
    HRESULT PutFactors(double f1, double f2, double f3, VARIANT_BOOL uniform) override {
        HS_FAULT("Scale::PutFactors");
        HsValues& v = Definition().Values();
        v.Set("Factor1", f1);
        v.Set("Factor2", f2);
        v.Set("Factor3", f3);
        v.Set("Uniform", uniform != 0);
        return S_OK;
    }
    HRESULT GetScaleAbout(LONG* code) override { return Get("ScaleAbout", code); }
    HRESULT PutScaleAbout(LONG code) override { return Put("ScaleAbout", code); }
    HRESULT GetReference(IDispatch** entity) override { return GetEntity("Reference", entity); }
};

// For a uniform scale just Factor1 is tested: factors 2, 0, 0 pass with Uniform set and are
// refused without it.
LONG ValidateScale(const HsValues& v) {
    const bool uniform = v.Bool("Uniform");
    for (const char* key : {"Factor1", "Factor2", "Factor3"}) {
        if (v.Double(key, 1.0) <= 0) return kRefusedValue;
        if (uniform) break;
    }
    return 0;
}

bool BuildScale(HsStepContext& c) {
    if (!c.HasShape()) return false;
    const HsValues& v = c.Values();
    // The origin stays the centre for code 1, for an unlisted code, and for code 2 when
    // ReferencePoint has fewer than three numbers.
    gp_Pnt centre(0, 0, 0);
    switch (v.Long("ScaleAbout")) {
    case 0: {
        GProp_GProps props;
        BRepGProp::VolumeProperties(c.Shape(), props);
        centre = props.CentreOfMass();
        break;
    }
    case 2: {
        // The point comes from the stored numbers; the Reference object itself is not consulted
        // here.
        const std::vector<double> p = v.Doubles("ReferencePoint");
        if (p.size() >= 3) centre = gp_Pnt(p[0], p[1], p[2]);
        break;
    }
    default:
        break;
    }
    const double f1 = v.Double("Factor1", 1.0);
    if (v.Bool("Uniform")) {
        // A uniform scale keeps planes and cylinders what they are, whereas the general transform
        // below converts geometry to NURBS.
        gp_Trsf scale;
        scale.SetScale(centre, f1);
        BRepBuilderAPI_Transform op(c.Shape(), scale, true);
        if (!op.IsDone()) return false;
        c.History()->Apply(op, c.Name());
        return true;
    }
    const gp_Mat m(f1, 0, 0, 0, v.Double("Factor2", 1.0), 0, 0, 0, v.Double("Factor3", 1.0));
    gp_GTrsf scale;
    scale.SetVectorialPart(m);
    // Keeps the centre in place, as p maps to m * p + (centre - m * centre). With centre x 10 and
    // factor 2 the shift is -10: x 10 stays 10 and x 15 becomes 20.
    scale.SetTranslationPart(centre.XYZ() - m * centre.XYZ());
    BRepBuilderAPI_GTransform op(c.Shape(), scale, true);
    if (!op.IsDone()) return false;
    c.History()->Apply(op, c.Name());
    return true;
}

std::vector<HsValueKey> ShellKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None, length = HsValueUnit::Length;
    return {
        {"Thickness", K::Number, length, {}, "the wall"},
        {"Param2", K::Code, none, {}, "a 32-bit option flag"},
        {"Faces", K::Locators, none, {}, "the removed faces"},
        {"FaceCount", K::Code, none, {}, "reported instead of the count of Faces"},
        {"ThicknessFaces", K::Locators, none, {}, "faces with a wall of their own"},
        {"ThicknessFaceCount", K::Code, none, {}, "reported instead of the count of ThicknessFaces"},
        {"FaceThicknesses", K::Numbers, length, {}, "one per face of ThicknessFaces"},
    };
}

std::vector<HsValueKey> ScaleKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None;
    return {
        {"Factor1", K::Number, none, {}, "the factor of a uniform scale; without it 1"},
        {"Factor2", K::Number, none, {}, "without it 1"},
        {"Factor3", K::Number, none, {}, "without it 1"},
        {"Uniform", K::Flag, none, {}, "one factor (Factor1) for all three"},
        {"ScaleAbout", K::Code, none, {0, 1, 2}, "0 the body's centroid, 1 the origin, 2 the reference"},
        {"Reference", K::Object, none, {}, "the reference of ScaleAbout 2"},
        {"ReferencePoint", K::Numbers, HsValueUnit::Length, {}, "x, y, z of the point the reference stands for"},
    };
}

} // namespace

void HsDeclareShellScaleTypes() {
    HsFeatureTypes::Declare(L"Shell")
        .View<HsShellView, IKvShellData>()
        .Keys(ShellKeys())
        .Validate(ValidateShell)
        .Step(BuildShell);
    // The defaults repeat the fallback of 1 used by the readers above; change them together.
    HsFeatureTypes::Declare(L"Scale")
        .View<HsScaleView, IKvScaleData>()
        .Keys(ScaleKeys())
        .Validate(ValidateScale)
        .Step(BuildScale)
        .Defaults({{"Factor1", 1.0}, {"Factor2", 1.0}, {"Factor3", 1.0}});
}
