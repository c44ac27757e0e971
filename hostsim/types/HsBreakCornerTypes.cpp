// The host's break corner type ("BreakCornerFeat"), with the values it declares.
//
// The step bevels or rounds the located edges; faces it acts on add no edges here.
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <Standard_Failure.hxx>

#include "host/BreakCornerData.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepStep.h"
#include "hostsim/types/HsEntityListView.h"
#include "hostsim/types/HsListView.h"

namespace {

constexpr LONG kRefusedCornerSize = 33;

class HsBreakCornerView : public HsEntityListView<IKvBreakCornerData> {
public:
    using HsEntityListView::HsEntityListView;
    HRESULT GetEntityCount(LONG* count) override { return GetCount("EntityCount", "Entities", count); }
    HRESULT GetEntities(LONG count, IDispatch** entities) override { return HandOut("Entities", count, entities); }
    HRESULT GetCornerType(LONG* type) override { return Get("CornerType", type); }
    HRESULT PutCornerType(LONG type) override { return Put("CornerType", type); }
    HRESULT GetSize(double* size) override { return Get("Size", size); }
    HRESULT PutSize(double size) override { return Put("Size", size); }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
};

LONG ValidateBreakCorner(const HsValues& v) {
    const LONG type = v.Long("CornerType", 1);
    if ((type == 1 || type == 2) && v.Double("Size") <= 0) return kRefusedCornerSize;
    return 0;
}

bool Bevel(HsStepContext& c, const std::vector<TopoDS_Edge>& edges, double size) {
    // The kernel's bevel ends the process on shapes its round does too.
    if (edges.empty() || !c.Blendable(edges, {size})) return false;
    const HsBlendOrder order(c.Shape());
    BRepFilletAPI_MakeChamfer chamfer(order.Shape());
    for (const TopoDS_Edge& e : edges)
        chamfer.Add(size, e);
    try {
        chamfer.Build();
    } catch (const Standard_Failure&) {
        return false;
    }
    if (!chamfer.IsDone()) return false;
    c.ApplyBlend(order, chamfer);
    return true;
}

bool BuildBreakCorner(HsStepContext& c) {
    const LONG type = c.Values().Long("CornerType", 1);
    if (type != 1 && type != 2) return true;
    if (!c.HasShape()) return false;
    const std::vector<TopoDS_Edge> edges = c.Edges("Entities");
    const double size = c.Values().Double("Size");
    const double before = HsBrepUtil::Volume(c.Shape());
    if (!(type == 2 ? c.Round(edges, size) : Bevel(c, edges, size))) return false;
    // A break corner only takes material away: a solid the kernel left inside out,
    // empty or larger fails it instead of standing for the part.
    const double after = HsBrepUtil::Volume(c.Shape());
    return after > 0 && after <= before * (1 + 1e-9);
}

std::vector<HsValueKey> BreakCornerKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None;
    return {
        {"Entities", K::Locators, none, {}, "the edges and faces it acts on"},
        {"EntityCount", K::Code, none, {}, "reported instead of the count of Entities"},
        {"CornerType", K::Code, none, {}, "1 bevel, 2 round (without it 1); any other leaves the body as it is"},
        {"Size", K::Number, HsValueUnit::Length, {}, ""},
    };
}

} // namespace

void HsDeclareBreakCornerTypes() {
    HsFeatureTypes::Declare(L"BreakCornerFeat")
        .View<HsBreakCornerView, IKvBreakCornerData>()
        .Keys(BreakCornerKeys())
        .Validate(ValidateBreakCorner)
        .Step(BuildBreakCorner)
        .Defaults({{"CornerType", LONG(1)}});
}
