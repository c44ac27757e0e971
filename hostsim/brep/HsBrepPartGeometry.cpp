#include "hostsim/brep/HsBrepPartGeometry.h"

#include <BRepAlgoAPI_Cut.hxx>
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

HsBrepPartGeometry::HsBrepPartGeometry(std::vector<HsBrepStep> steps)
    : steps_(std::move(steps)), body_(new HsBrepBody(HsBrepUtil::EmptyCompound())) {}

HsBrepPartGeometry::~HsBrepPartGeometry() = default;

bool HsBrepPartGeometry::Regenerate(HsDocument& part) {
    std::unique_ptr<HsBrepHistory> history;
    bool sound = true;
    for (const HsBrepStep& step : steps_) {
        HsFeature* feature = part.FindFeatureByName(step.feature);
        if (!feature || !feature->IsBuilt()) continue;
        bool built = false;
        try {
            built = step.run(history, step.feature);
        } catch (const Standard_Failure&) {
            built = false;
        }
        feature->SetStatus(built ? 0 : 1);
        sound = sound && built;
    }
    hasSolid_ = history && TopExp_Explorer(history->Result().shape, TopAbs_SOLID).More();
    if (hasSolid_)
        body_->Replace(history->Result().shape);
    else
        body_->Replace(HsBrepUtil::EmptyCompound());
    if (hasSolid_) {
        // Replace carries names only along a history; the steps' names are the truth.
        for (const auto& named : history->Result().features)
            if (HsBrepFace* face = body_->FindFace(named.first)) face->SetFeatureName(named.second);
    }
    HsDocument* doc = &part;
    body_->SetFeatureResolver(
        [doc](const std::wstring& name) -> IFeature* { return doc->FindFeatureByName(name); });
    body_->SetSelectHook([doc](IDispatch* entity, bool append) { return doc->Select(entity, append); });
    return sound;
}

LONG HsBrepPartGeometry::BodyCount(LONG kind) {
    return kind == 0 && hasSolid_ ? 1 : 0;
}

LONG HsBrepPartGeometry::GetBodies(LONG kind, LONG capacity, IBody2** bodies) {
    if (BodyCount(kind) == 0 || capacity < 1 || !bodies) return 0;
    bodies[0] = body_->Hand<IBody2>();
    return 1;
}

HRESULT HsBrepPartGeometry::GetBodiesVariant(LONG kind, VARIANT* bodies) {
    if (!bodies) return E_POINTER;
    VariantInit(bodies);
    if (BodyCount(kind) == 0) return S_OK;
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
    if (!array) return E_OUTOFMEMORY;
    LONG at = 0;
    // The array takes its own reference.
    SafeArrayPutElement(array, &at, static_cast<IDispatch*>(static_cast<IBody2*>(body_.get())));
    bodies->vt = VT_ARRAY | VT_DISPATCH;
    bodies->parray = array;
    return S_OK;
}

std::vector<HsBrepFace*> HsBrepPartGeometry::FacesOf(const HsFeature& feature) const {
    std::vector<HsBrepFace*> out;
    if (!hasSolid_) return out;
    for (HsBrepFace* f : body_->Faces())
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
    return hasSolid_ && body_->MassProperties(1.0, values);
}
