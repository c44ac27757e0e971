// The part geometry as the host asks it (HsPartGeometry): the bodies of the shape
// made, their array, the faces by feature and the entity nearest to a locator.
#include <algorithm>
#include <unordered_set>

#include <TopExp_Explorer.hxx>

#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepNearest.h"
#include "hostsim/rebuild/HsBrepPartState.h"

// Bodies are reused by position: solid i renews body i, and bodies_ grows but never shrinks here.
// With three bodies and a new shape of two solids, the third body is renewed with an empty
// compound and solids_ becomes 2, which hides it from Bodies(). A null result empties them all.
// The indexes by place and by feature describe the old shape, so both are dropped.
void HsBrepPartGeometry::Show(HsDocument& part, const Snapshot& result) {
    shape_ = result ? result->Result().shape : TopoDS_Shape();
    nearest_.clear();
    std::vector<TopoDS_Shape> solids;
    // A solid holds no solid: one is not explored down to its vertices.
    if (result && shape_.ShapeType() == TopAbs_SOLID)
        solids.push_back(shape_);
    else if (result)
        for (TopExp_Explorer it(shape_, TopAbs_SOLID); it.More(); it.Next())
            solids.push_back(it.Current());
    solids_ = solids.size();
    while (bodies_.size() < solids.size())
        bodies_.push_back(HsOwned<HsBrepBody>(new HsBrepBody(HsBrepUtil::EmptyCompound())));
    HsDocument* doc = &part;
    // The steps' names of the faces, shared by the bodies until they make their entities.
    std::shared_ptr<const HsFaceFeatureNames> names;
    // The pointer aims at the list inside the snapshot but shares the snapshot's ownership, so the
    // names stay alive without a copy.
    if (result) names = std::shared_ptr<const HsFaceFeatureNames>(result, &result->Result().features);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        HsBrepBody* body = bodies_[i].get();
        if (i < solids.size())
            body->Renew(solids[i], names);
        else
            body->Renew(HsBrepUtil::EmptyCompound(), nullptr);
        // The feature is looked up by name at each call, so no feature pointer is kept from this
        // rebuild.
        body->SetFeatureResolver(
            [doc](const std::wstring& name) -> IFeature* { return doc->FindFeatureByName(name); });
        body->SetSelectHook([doc](IDispatch* entity, bool append) { return doc->Select(entity, append); });
    }
    facesByFeature_.reset();
    // Rebuilds nobody reads between retire nothing: the host's names are not gathered for them.
    if (std::none_of(bodies_.begin(), bodies_.end(),
                     [](const HsOwned<HsBrepBody>& b) { return b->HasRetired(); }))
        return;
    // Gathered once, after every body is renewed, and used for them all.
    const std::unordered_set<const IDispatch*> named = part.NamedObjects();
    for (const HsOwned<HsBrepBody>& body : bodies_)
        body->FreeRetired(named);
}

void HsBrepPartGeometry::IndexFaces() {
    // The map is made even if no face has a name; otherwise FacesOf would index again at each
    // call. The shape must be settled before this, since Show drops the map.
    facesByFeature_.emplace();
    for (HsBrepBody* body : Bodies())
        for (HsBrepFace* f : body->Faces())
            if (!f->FeatureName().empty()) (*facesByFeature_)[f->FeatureName()].push_back(f);
}

std::vector<HsBrepBody*> HsBrepPartGeometry::Bodies() const {
    Settled();
    std::vector<HsBrepBody*> out;
    // Bodies past solids_ are empty spares. The pointers handed out are plain ones; bodies_ keeps
    // the ownership.
    for (size_t i = 0; i < solids_; ++i)
        out.push_back(bodies_[i].get());
    return out;
}

const HsBrepTool* HsBrepPartGeometry::ToolOf(const std::wstring& feature) const {
    Settled();
    return tools_.Find(feature);
}

LONG HsBrepPartGeometry::BodyCount(LONG kind) {
    // Show sets solids_, so a deferred shape has to be settled before it is read.
    Settle();
    return kind == 0 ? LONG(solids_) : 0;
}

LONG HsBrepPartGeometry::GetBodies(LONG kind, LONG capacity, IBody2** bodies) {
    // BodyCount also settles the shape and turns away kinds other than 0. The result is the number
    // written, not the number there: three solids with a capacity of 2 give 2.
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
    // VariantInit does not release what the variant held, so it is for a fresh one. With no body
    // to give, the caller gets S_OK and an empty variant, not an array of length zero.
    VariantInit(bodies);
    const LONG count = BodyCount(kind);
    if (count == 0) return S_OK;
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, ULONG(count));
    if (!array) return E_OUTOFMEMORY;
    for (LONG at = 0; at < count; ++at) {
        // The array takes its own reference.
        SafeArrayPutElement(array, &at,
                            static_cast<IDispatch*>(static_cast<IBody2*>(bodies_[size_t(at)].get())));
    }
    // Set only once the array is filled, so a failed allocation leaves the variant empty. From
    // here the array belongs to the caller's variant, and VariantClear frees it.
    bodies->vt = VT_ARRAY | VT_DISPATCH;
    bodies->parray = array;
    return S_OK;
}

const std::vector<HsBrepFace*>& HsBrepPartGeometry::FacesOf(const HsFeature& feature) const {
    static const std::vector<HsBrepFace*> none;
    // The index is made at the first question after a Show, hence the cast in a const method. The
    // reference returned holds until the next Show.
    if (!facesByFeature_) const_cast<HsBrepPartGeometry*>(this)->IndexFaces();
    auto it = facesByFeature_->find(feature.Name());
    return it == facesByFeature_->end() ? none : it->second;
}

LONG HsBrepPartGeometry::FeatureFaceCount(const HsFeature& feature) {
    Settle();
    return static_cast<LONG>(FacesOf(feature).size());
}

LONG HsBrepPartGeometry::GetFeatureFaces(const HsFeature& feature, LONG capacity, IFace** faces) {
    if (!faces) return 0;
    // Settling comes before FacesOf, because a Show it sets off would drop the index.
    Settle();
    LONG n = 0;
    for (HsBrepFace* f : FacesOf(feature)) {
        if (n >= capacity) break;
        faces[n++] = f->Hand<IFace>();
    }
    return n;
}

IDispatch* HsBrepPartGeometry::Locate(const HsLocator& locator) {
    Settle();
    if (solids_ == 0) return nullptr;
    const TopAbs_ShapeEnum kind = HsBrepNearest::KindOf(locator);
    std::unique_ptr<HsBrepNearest>& index = nearest_[kind];
    // One index for each kind, built on first use and kept until Show: ten edge locators on one
    // shape build it once.
    if (!index) index = std::make_unique<HsBrepNearest>(shape_, kind);
    // The distance is not limited: a locator far from the part still gets the nearest entity.
    const TopoDS_Shape found =
        index->Nearest(gp_Pnt(locator.point[0], locator.point[1], locator.point[2])).shape;
    if (found.IsNull()) return nullptr;
    // The index covers the whole shape, so its find is looked up in each body in turn; where
    // solids share it, the first body that knows it answers.
    for (HsBrepBody* body : Bodies()) {
        switch (found.ShapeType()) {
        case TopAbs_FACE:
            if (HsBrepFace* f = body->FindFace(found)) return f->AsDispatch();
            break;
        case TopAbs_VERTEX:
            if (HsBrepVertex* v = body->FindVertex(found)) return v->AsDispatch();
            break;
        default:
            if (HsBrepEdge* e = body->FindEdge(found)) return e->AsDispatch();
            break;
        }
    }
    // Reached when what was found belongs to no body, such as a loose edge beside the solids.
    return nullptr;
}

long HsBrepPartGeometry::FaceCount() {
    Settle();
    long count = 0;
    // Faces of the shape that lie outside its solids are not counted, since the bodies hold solids
    // only.
    for (HsBrepBody* body : Bodies())
        count += long(body->Faces().size());
    return count;
}
