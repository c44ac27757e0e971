#include "hostsim/brep/HsBrepPartGeometry.h"

#include <algorithm>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRep_Builder.hxx>
#include <BRepBndLib.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/brep/HsBrepUtil.h"

namespace HsBrepSteps {

HsBrepStepFn Box(double x, double y, double z) {
    return [=](std::unique_ptr<HsBrepHistory>& history, const std::wstring& feature) {
        if (x <= 0 || y <= 0 || z <= 0) return false;
        history = std::make_unique<HsBrepHistory>(BRepPrimAPI_MakeBox(x, y, z).Shape(), feature);
        return true;
    };
}

HsBrepStepFn Cubes(const std::vector<double>& edges) {
    return [=](std::unique_ptr<HsBrepHistory>& history, const std::wstring& feature) {
        BRep_Builder builder;
        TopoDS_Compound cubes;
        builder.MakeCompound(cubes);
        double x = 0.0;
        for (double edge : edges) {
            if (edge <= 0) return false;
            builder.Add(cubes, BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), edge, edge, edge).Shape());
            x += edge + 1.0;
        }
        history = std::make_unique<HsBrepHistory>(cubes, feature);
        return true;
    };
}

HsBrepStepFn Hole(double x, double y, double radius) {
    return [=](std::unique_ptr<HsBrepHistory>& history, const std::wstring& feature) {
        if (!history || radius <= 0) return false;
        Bnd_Box bounds;
        BRepBndLib::Add(history->Result().shape, bounds);
        double x0, y0, z0, x1, y1, z1;
        bounds.Get(x0, y0, z0, x1, y1, z1);
        BRepPrimAPI_MakeCylinder tool(gp_Ax2(gp_Pnt(x, y, z0 - 1.0), gp::DZ()), radius, z1 - z0 + 2.0);
        BRepAlgoAPI_Cut cut(history->Result().shape, tool.Shape());
        if (!cut.IsDone() || cut.HasErrors()) return false;
        history->Apply(cut, feature);
        return true;
    };
}

namespace {

// Rounds or bevels the vertical corner edges; Maker is the kernel's fillet or chamfer
// builder, which take a size per edge alike.
template <class Maker> HsBrepStepFn CornerEdgesAlongZ(double size) {
    return [=](std::unique_ptr<HsBrepHistory>& history, const std::wstring& feature) {
        if (!history || size <= 0) return false;
        Maker maker(history->Result().shape);
        for (const TopoDS_Edge& e : HsBrepFixtures::EdgesAlongZAtCorners(history->Result().shape))
            maker.Add(size, e);
        if (maker.NbContours() == 0) return false;
        maker.Build();
        if (!maker.IsDone()) return false;
        history->Apply(maker, feature);
        return true;
    };
}

} // namespace

HsBrepStepFn FilletEdgesAlongZ(double radius) {
    return CornerEdgesAlongZ<BRepFilletAPI_MakeFillet>(radius);
}

HsBrepStepFn ChamferEdgesAlongZ(double distance) {
    return CornerEdgesAlongZ<BRepFilletAPI_MakeChamfer>(distance);
}

} // namespace HsBrepSteps

HsBrepPartGeometry::HsBrepPartGeometry(std::vector<HsBrepStep> steps) : steps_(std::move(steps)) {
    bodies_.push_back(HsOwned<HsBrepBody>(new HsBrepBody(HsBrepUtil::EmptyCompound())));
}

HsBrepPartGeometry::~HsBrepPartGeometry() = default;

bool HsBrepPartGeometry::RunStep(HsFeature& feature, std::unique_ptr<HsBrepHistory>& history) {
    bool built = true;
    try {
        auto named = std::find_if(steps_.begin(), steps_.end(),
                                  [&](const HsBrepStep& s) { return s.feature == feature.Name(); });
        const HsFeatureType* type = HsFeatureTypes::Find(feature.TypeName());
        if (named != steps_.end()) {
            // A step given by name has its sizes fixed; the values play no part.
            built = named->run(history, feature.Name());
        } else if (type && type->GeometryStep()) {
            const LONG refused = type->Check(feature.Values());
            if (refused != 0) {
                feature.SetStatus(refused);
                return false;
            }
            HsStepContext context(history, feature, tools_);
            built = type->GeometryStep()(context);
        }
    } catch (const Standard_Failure&) {
        built = false;
    }
    feature.SetStatus(built ? 0 : 1);
    return built;
}

bool HsBrepPartGeometry::Regenerate(HsDocument& part) {
    std::unique_ptr<HsBrepHistory> history;
    tools_.clear();
    bool sound = true;
    for (const auto& feature : part.Features()) {
        if (!feature->IsBuilt()) continue;
        // A failed step leaves the shape as it was before it.
        std::unique_ptr<HsBrepHistory> before =
            history ? std::make_unique<HsBrepHistory>(*history) : nullptr;
        if (!RunStep(*feature, history)) {
            sound = false;
            history = std::move(before);
        }
    }
    shape_ = history ? history->Result().shape : TopoDS_Shape();
    std::vector<TopoDS_Shape> solids;
    if (history)
        for (TopExp_Explorer it(shape_, TopAbs_SOLID); it.More(); it.Next())
            solids.push_back(it.Current());
    solids_ = solids.size();
    while (bodies_.size() < solids.size())
        bodies_.push_back(HsOwned<HsBrepBody>(new HsBrepBody(HsBrepUtil::EmptyCompound())));
    HsDocument* doc = &part;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        HsBrepBody* body = bodies_[i].get();
        body->Replace(i < solids.size() ? solids[i] : HsBrepUtil::EmptyCompound());
        // Replace carries names only along a history; the steps' names are the truth.
        if (i < solids.size())
            for (const auto& named : history->Result().features)
                if (HsBrepFace* face = body->FindFace(named.first)) face->SetFeatureName(named.second);
        body->SetFeatureResolver(
            [doc](const std::wstring& name) -> IFeature* { return doc->FindFeatureByName(name); });
        body->SetSelectHook([doc](IDispatch* entity, bool append) { return doc->Select(entity, append); });
    }
    return sound;
}

std::vector<HsBrepBody*> HsBrepPartGeometry::Bodies() const {
    std::vector<HsBrepBody*> out;
    for (size_t i = 0; i < solids_; ++i)
        out.push_back(bodies_[i].get());
    return out;
}

const HsBrepTool* HsBrepPartGeometry::ToolOf(const std::wstring& feature) const {
    auto it = tools_.find(feature);
    return it == tools_.end() ? nullptr : &it->second;
}

LONG HsBrepPartGeometry::BodyCount(LONG kind) {
    return kind == 0 ? LONG(solids_) : 0;
}

LONG HsBrepPartGeometry::GetBodies(LONG kind, LONG capacity, IBody2** bodies) {
    if (BodyCount(kind) == 0 || !bodies) return 0;
    LONG n = 0;
    for (HsBrepBody* body : Bodies()) {
        if (n >= capacity) break;
        bodies[n++] = body->Hand<IBody2>();
    }
    return n;
}

HRESULT HsBrepPartGeometry::GetBodiesVariant(LONG kind, VARIANT* bodies) {
    if (!bodies) return E_POINTER;
    VariantInit(bodies);
    const LONG count = BodyCount(kind);
    if (count == 0) return S_OK;
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, ULONG(count));
    if (!array) return E_OUTOFMEMORY;
    for (LONG at = 0; at < count; ++at) {
        // The array takes its own reference.
        SafeArrayPutElement(array, &at, static_cast<IDispatch*>(static_cast<IBody2*>(bodies_[size_t(at)].get())));
    }
    bodies->vt = VT_ARRAY | VT_DISPATCH;
    bodies->parray = array;
    return S_OK;
}

std::vector<HsBrepFace*> HsBrepPartGeometry::FacesOf(const HsFeature& feature) const {
    std::vector<HsBrepFace*> out;
    for (HsBrepBody* body : Bodies())
        for (HsBrepFace* f : body->Faces())
            if (f->FeatureName() == feature.Name()) out.push_back(f);
    return out;
}

LONG HsBrepPartGeometry::FeatureFaceCount(const HsFeature& feature) {
    return static_cast<LONG>(FacesOf(feature).size());
}

LONG HsBrepPartGeometry::GetFeatureFaces(const HsFeature& feature, LONG capacity, IFace** faces) {
    if (!faces) return 0;
    LONG n = 0;
    for (HsBrepFace* f : FacesOf(feature)) {
        if (n >= capacity) break;
        faces[n++] = f->Hand<IFace>();
    }
    return n;
}

bool HsBrepPartGeometry::MassProperties(double values[12]) {
    // The part's mass properties are those of all its solids together.
    if (solids_ == 0) return false;
    if (solids_ == 1) return bodies_.front()->MassProperties(1.0, values);
    HsOwned<HsBrepBody> all(new HsBrepBody(shape_));
    return all->MassProperties(1.0, values);
}

IDispatch* HsBrepPartGeometry::Locate(const HsLocator& locator) {
    if (solids_ == 0) return nullptr;
    const TopoDS_Shape found = HsStepContext::Nearest(shape_, locator);
    if (found.IsNull()) return nullptr;
    for (HsBrepBody* body : Bodies()) {
        switch (found.ShapeType()) {
        case TopAbs_FACE:
            if (HsBrepFace* f = body->FindFace(found)) return f->Identity();
            break;
        case TopAbs_VERTEX:
            if (HsBrepVertex* v = body->FindVertex(found)) return v->Identity();
            break;
        default:
            if (HsBrepEdge* e = body->FindEdge(found)) return e->Identity();
            break;
        }
    }
    return nullptr;
}

long HsBrepPartGeometry::FaceCount() {
    long count = 0;
    for (HsBrepBody* body : Bodies())
        count += long(body->Faces().size());
    return count;
}
