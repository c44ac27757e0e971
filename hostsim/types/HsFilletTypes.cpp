// The host's fillet types: "Fillet" (constant radius, optionally a radius per item)
// and "VarFillet" (each item's edge from one end's radius to the other's). Their
// values are the keys each declares.
#include <BRepAdaptor_Curve.hxx>
#include <TopoDS.hxx>

#include "host/FilletData.h"
#include "host/VarFilletData.h"
#include "hostsim/HsFeatureData.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/rebuild/HsBrepStep.h"

namespace {

// A refused fillet value (not above 0).
constexpr LONG kRefusedRadius = 21;

// Shared end of the radius getters. A failed entity lookup arrives as a negative index and becomes
// E_INVALIDARG, as does an item past the end of a shorter radius list: with 2 radii, only indexes
// 0 and 1 are answered.
HRESULT FetchRadius(const std::vector<double>& list, LONG index, double* radius) {
    if (!radius) return E_POINTER;
    if (index < 0 || size_t(index) >= list.size()) return E_INVALIDARG;
    *radius = list[size_t(index)];
    return S_OK;
}

// Items and ItemRadii are parallel lists: an entity is looked up in Items and its position picks
// the radius. Code that adds, removes or reorders items has to do the same to the radii.
class HsFilletView : public HsDataView<IKvFilletData> {
public:
    using HsDataView::HsDataView;
    HRESULT GetKind(LONG* kind) override { return Get("Kind", kind); }
    HRESULT GetRadius(double* r) override { return Get("Radius", r); }
    HRESULT PutRadius(double r) override { return Put("Radius", r); }
    HRESULT GetParam3(LONG* v) override { return Get("Param3", v); }
    HRESULT PutParam3(LONG v) override { return Put("Param3", v); }
    HRESULT GetMultiRadius(VARIANT_BOOL* f) override { return Get("MultiRadius", f); }
    HRESULT PutMultiRadius(VARIANT_BOOL f) override { return Put("MultiRadius", f); }
    HRESULT GetParam7(VARIANT_BOOL* f) override { return Get("Param7", f); }
    HRESULT PutParam7(VARIANT_BOOL f) override { return Put("Param7", f); }
    HRESULT GetParam8(VARIANT_BOOL* f) override { return Get("Param8", f); }
    HRESULT PutParam8(VARIANT_BOOL f) override { return Put("Param8", f); }
    HRESULT GetItemCount(LONG* count) override {
        HS_CHECK_OUT(count);
        HS_FAULT("Fillet::GetItemCount");
        *count = CountOf("Items");
        return S_OK;
    }
    HRESULT GetItem(LONG index, IDispatch** item) override { return GetLocated("Items", index, item); }
    HRESULT GetItemRadius(IDispatch* item, double* r) override {
        HS_FAULT("Fillet::GetItemRadius");
        return FetchRadius(Definition().Values().Doubles("ItemRadii"), IndexOfLocated("Items", item), r);
    }
    // The list is copied, changed and stored again as a whole. It is not extended, so an item
    // without a radius is refused, and the new value is not checked here; ValidateFillet does that
    // when MultiRadius is on for kind 0.
    HRESULT PutItemRadius(IDispatch* item, double r) override {
        HS_FAULT("Fillet::PutItemRadius");
        const LONG index = IndexOfLocated("Items", item);
        std::vector<double> radii = Definition().Values().Doubles("ItemRadii");
        if (index < 0 || size_t(index) >= radii.size()) return E_INVALIDARG;
        radii[size_t(index)] = r;
        Definition().Values().Set("ItemRadii", radii);
        return S_OK;
    }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
};

// A second interface on the same fillet values, declared beside HsFilletView for the one feature
// type. Its keys are part of the same FilletKeys list.
class HsFilletView2 : public HsDataView<IKvFilletData2> {
public:
    using HsDataView::HsDataView;
    HRESULT GetParam9(VARIANT_BOOL* f) override { return Get("Param9", f); }
    HRESULT PutParam9(VARIANT_BOOL f) override { return Put("Param9", f); }
    HRESULT GetParam10(VARIANT_BOOL* f) override { return Get("Param10", f); }
    HRESULT PutParam10(VARIANT_BOOL f) override { return Put("Param10", f); }
    HRESULT GetParam11(VARIANT_BOOL* f) override { return Get("Param11", f); }
    HRESULT PutParam11(VARIANT_BOOL f) override { return Put("Param11", f); }
    HRESULT GetParam12(LONG* count) override { return Get("Param12", count); }
    // Gives all the requested entities or none. They are gathered in a local list first, so the
    // caller's storage is not written until every lookup has succeeded.
    HRESULT GetParam12Entities(LONG count, IDispatch** entities) override {
        if (!entities) return E_POINTER;
        // Fewer entities than the list holds may be asked for, and the first ones are given; more
        // are refused before anything is located.
        if (count < 0 || count > CountOf("Param12Entities")) return E_INVALIDARG;
        std::vector<IDispatch*> got(size_t(count), nullptr);
        for (LONG i = 0; i < count; ++i) {
            HRESULT hr = GetLocated("Param12Entities", i, &got[size_t(i)]);
            if (FAILED(hr)) {
                // The entities located before the failure each hold a reference that nobody else
                // will release. Slots not reached yet are still null.
                for (IDispatch* e : got)
                    if (e) e->Release();
                return hr;
            }
        }
        std::copy(got.begin(), got.end(), entities);
        return S_OK;
    }
    HRESULT GetCountA(LONG* c) override { return Get("CountA", c); }
    HRESULT GetCountB(LONG* c) override { return Get("CountB", c); }
    HRESULT GetCountC(LONG* c) override { return Get("CountC", c); }
    // The index is checked against the stored list, so the number of sets is whatever SetCounts
    // holds.
    HRESULT GetSetCount(LONG set, LONG* count) override {
        HS_CHECK_OUT(count);
        std::vector<LONG> counts;
        HRESULT hr = Get("SetCounts", &counts);
        if (FAILED(hr)) return hr;
        if (set < 0 || size_t(set) >= counts.size()) return E_INVALIDARG;
        *count = counts[size_t(set)];
        return S_OK;
    }
    HRESULT GetFlagE(VARIANT_BOOL* f) override { return Get("FlagE", f); }
    // A fillet without a vertex is a normal case: the call succeeds with null, and a caller has to
    // test the pointer as well as the result.
    HRESULT GetVertex(IDispatch** vertex) override {
        HS_CHECK_OUT(vertex);
        if (!Definition().Values().Has("Vertex")) {
            *vertex = nullptr;
            return S_OK;
        }
        return GetLocated("Vertex", 0, vertex);
    }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
};

// Keeps its entities through rebuilds while a caller holds it.
class HsVarFilletItem : public HsComObject<IKvVarFilletItem> {
public:
    // The two pointers are stored without a reference of their own; the keep_ handles are what
    // hold the entities for as long as the item lives. Dropping them would leave first_ and
    // second_ dangling once the entities are replaced.
    HsVarFilletItem(IDispatch* first, IDispatch* second)
        : HsComObject("VarFilletItem"), first_(first), second_(second),
          keep_{HsBrepKeepEntity(first), HsBrepKeepEntity(second)} {}
    HRESULT GetFirstEntity(IDispatch** e) override { return Out(first_, e, "IKvVarFilletItem::GetFirstEntity"); }
    HRESULT GetSecondEntity(IDispatch** e) override {
        return Out(second_, e, "IKvVarFilletItem::GetSecondEntity");
    }

private:
    // Each call adds a reference for the caller, separate from the item's own hold. An end that
    // was not found is null and still a success.
    static HRESULT Out(IDispatch* entity, IDispatch** out, const char* op) {
        HS_CHECK_OUT(out);
        HS_FAULT_OBJ(op, out);
        if (entity) entity->AddRef();
        *out = entity;
        return S_OK;
    }
    IDispatch* first_;
    IDispatch* second_;
    std::shared_ptr<const void> keep_[2];
};

// An item is spread over five parallel lists: Items, Ends1, Ends2, Radii1 and Radii2, all by the
// same position. The radius calls take an end vertex and no item number, so EndOf first finds the
// item and side it belongs to.
class HsVarFilletView : public HsDataView<IKvVarFilletData> {
public:
    using HsDataView::HsDataView;
    HRESULT GetParam2(LONG* v) override { return Get("Param2", v); }
    HRESULT PutParam2(LONG v) override { return Put("Param2", v); }
    HRESULT GetParam3(LONG* v) override { return Get("Param3", v); }
    HRESULT PutParam3(LONG v) override { return Put("Param3", v); }
    HRESULT GetParam7(VARIANT_BOOL* f) override { return Get("Param7", f); }
    HRESULT PutParam7(VARIANT_BOOL f) override { return Put("Param7", f); }
    HRESULT GetItemCount(LONG* count) override {
        HS_CHECK_OUT(count);
        HS_FAULT("VarFillet::GetItemCount");
        *count = CountOf("Items");
        return S_OK;
    }
    HRESULT GetItem(LONG index, IKvVarFilletItem** item) override {
        HS_CHECK_OUT(item);
        HS_FAULT_OBJ("VarFillet::GetItem", item);
        // The index is checked before the grant, so a bad index gives E_INVALIDARG even when no
        // selection access is open.
        if (index < 0 || index >= CountOf("Items")) return E_INVALIDARG;
        if (Definition().OpenGrants() == 0) return E_ACCESSDENIED;
        IDispatch* first = nullptr;
        IDispatch* second = nullptr;
        // The end lists may be shorter than Items, and a lookup may find nothing. Either way the
        // pointer stays null and the item is still returned, with that end missing.
        if (index < CountOf("Ends1")) LocateValue("Ends1", index, &first);
        if (index < CountOf("Ends2")) LocateValue("Ends2", index, &second);
        *item = HsMakeTransient<HsVarFilletItem>(first, second);
        return S_OK;
    }
    HRESULT GetRadiusAt(IDispatch* entity, double* r) override {
        HS_FAULT("VarFillet::GetRadiusAt");
        std::string list;
        const LONG index = EndOf(entity, &list);
        return FetchRadius(Definition().Values().Doubles(list), index, r);
    }
    // The changed list is stored under the key EndOf chose, so setting one end leaves the other
    // end's radius alone. The value is checked later, by ValidateVarFillet.
    HRESULT PutRadiusAt(IDispatch* entity, double r) override {
        HS_FAULT("VarFillet::PutRadiusAt");
        std::string list;
        const LONG index = EndOf(entity, &list);
        std::vector<double> radii = Definition().Values().Doubles(list);
        if (index < 0 || size_t(index) >= radii.size()) return E_INVALIDARG;
        radii[size_t(index)] = r;
        Definition().Values().Set(list, radii);
        return S_OK;
    }
    // EntryRadii sets the number of entries; GetValueEntry checks its index against the same list.
    HRESULT GetValueCount(LONG* count) override {
        HS_CHECK_OUT(count);
        HS_FAULT("VarFillet::GetValueCount");
        *count = LONG(Definition().Values().Doubles("EntryRadii").size());
        return S_OK;
    }
    // The separate entries are three parallel lists led by EntryRadii. A missing value is given as
    // 0 and a missing entity as null, so an entry with only a radius is still readable.
    HRESULT GetValueEntry(LONG index, double* value, IDispatch** entity, double* radius) override {
        if (!value || !entity || !radius) return E_POINTER;
        HS_FAULT("VarFillet::GetValueEntry");
        const std::vector<double> values = Definition().Values().Doubles("EntryValues");
        const std::vector<double> radii = Definition().Values().Doubles("EntryRadii");
        if (index < 0 || size_t(index) >= radii.size()) return E_INVALIDARG;
        IDispatch* located = nullptr;
        if (index < CountOf("EntryEntities")) LocateValue("EntryEntities", index, &located);
        // The caller receives a reference of its own, which has to be added here.
        if (located) located->AddRef();
        *entity = located;
        *value = size_t(index) < values.size() ? values[size_t(index)] : 0.0;
        *radius = radii[size_t(index)];
        return S_OK;
    }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }

private:
    // The item whose end is the entity, and the radius list of that end.
    LONG EndOf(IDispatch* entity, std::string* list) const {
        // Ends1 is searched first, which decides for a vertex shared by two items: if it is the
        // second end of item 0 and the first end of item 1, the answer is item 1 with Radii1. An
        // entity in neither list gives a negative index, which both callers refuse.
        const LONG first = IndexOfLocated("Ends1", entity);
        *list = first >= 0 ? "Radii1" : "Radii2";
        return first >= 0 ? first : IndexOfLocated("Ends2", entity);
    }
};

// An empty list passes, so missing radii are not refused by this test.
bool AllAboveZero(const std::vector<double>& values) {
    for (double v : values)
        if (v <= 0) return false;
    return true;
}

LONG ValidateFillet(const HsValues& v) {
    const LONG kind = v.Long("Kind");
    // Face fillets are accepted whatever their radius, because BuildFillet leaves the body
    // unchanged for them.
    if (kind != 0 && kind != 2) return 0;
    // Radius must be above 0 even when the items have radii of their own; MultiRadius adds a check
    // and does not replace this one.
    if (v.Double("Radius") <= 0) return kRefusedRadius;
    if (kind == 0 && v.Bool("MultiRadius") && !AllAboveZero(v.Doubles("ItemRadii"))) return kRefusedRadius;
    return 0;
}

bool BuildFillet(HsStepContext& c) {
    const HsValues& v = c.Values();
    const LONG kind = v.Long("Kind");
    // Face fillets keep the body as it is here.
    if (kind != 0 && kind != 2) return true;
    // The items' locators are passed on before the edges are looked up below; BuildVarFillet keeps
    // the same order.
    c.FetchNear(v.Locators("Items"));
    const std::vector<TopoDS_Edge> edges = c.Edges("Items");
    // Radii per item count only for kind 0. Kind 2 is rounded with the one Radius even if
    // MultiRadius is set, which matches what ValidateFillet checks.
    if (kind == 0 && v.Bool("MultiRadius")) return c.Round(edges, v.Doubles("ItemRadii"));
    return c.Round(edges, v.Double("Radius"));
}

LONG ValidateVarFillet(const HsValues& v) {
    return AllAboveZero(v.Doubles("Radii1")) && AllAboveZero(v.Doubles("Radii2")) ? 0 : kRefusedRadius;
}

// Each item's radii in the order of its edge's vertices: an item whose first end
// lies at the edge's last vertex has its two radii swapped.
bool BuildVarFillet(HsStepContext& c) {
    // The radii are local copies, so the swapping below does not reach the stored values, and the
    // data view goes on reporting them by Ends1 and Ends2.
    const HsValues& v = c.Values();
    const HsLocators items = v.Locators("Items"), ends = v.Locators("Ends1");
    std::vector<double> r1 = v.Doubles("Radii1"), r2 = v.Doubles("Radii2");
    c.FetchNear(items);
    std::vector<TopoDS_Edge> edges;
    for (size_t i = 0; i < items.size(); ++i) {
        const TopoDS_Shape found = c.Locate(items[i]);
        // One item that is not found, or is no edge, fails the whole feature; skipping it would
        // shift the edges against the radii lists.
        if (found.IsNull() || found.ShapeType() != TopAbs_EDGE) return false;
        edges.push_back(TopoDS::Edge(found));
        // Without an end point or both radii there is nothing to orient. The edge is kept all the
        // same and the radii stay as given.
        if (i >= ends.size() || i >= r1.size() || i >= r2.size()) continue;
        BRepAdaptor_Curve curve(edges.back());
        const gp_Pnt end(ends[i].point[0], ends[i].point[1], ends[i].point[2]);
        // With radius 2 at Ends1 and 5 at Ends2, an edge running from the second end to the first
        // gets 5 at its start and 2 at its finish. On a closed edge both distances are equal, and
        // the strict comparison leaves the radii alone.
        if (end.Distance(curve.Value(curve.LastParameter())) < end.Distance(curve.Value(curve.FirstParameter())))
            std::swap(r1[i], r2[i]);
    }
    return c.VariableRound(edges, r1, r2);
}

// Serves both fillet views. The validation and the step read just Kind, Radius, MultiRadius, Items
// and ItemRadii; the other keys are there for the views.
std::vector<HsValueKey> FilletKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None, length = HsValueUnit::Length;
    return {
        {"Kind", K::Code, none, {0, 1, 2, 3}, "0 constant radius, 1 and 3 face fillets, 2 with an entity set"},
        {"Radius", K::Number, length, {}, ""},
        {"Param3", K::Code, none, {0, 1, 2}, "an option of kind 0"},
        {"MultiRadius", K::Flag, none, {}, "the items have radii of their own (ItemRadii)"},
        {"Param7", K::Flag, none, {}, ""},
        {"Param8", K::Flag, none, {}, ""},
        {"Param9", K::Flag, none, {}, ""},
        {"Param10", K::Flag, none, {}, ""},
        {"Param11", K::Flag, none, {}, ""},
        {"Param12", K::Code, none, {}, "the entity count of kind 2"},
        {"Items", K::Locators, none, {}, "the rounded edges"},
        {"ItemRadii", K::Numbers, length, {}, "one per item"},
        {"Param12Entities", K::Locators, none, {}, "the entities of kind 2"},
        {"CountA", K::Code, none, {}, ""},
        {"CountB", K::Code, none, {}, ""},
        {"CountC", K::Code, none, {}, ""},
        {"SetCounts", K::Codes, none, {}, "the sizes of selection sets 0 to 5"},
        {"FlagE", K::Flag, none, {}, ""},
        {"Vertex", K::Locator, none, {}, "the vertex of a vertex fillet"},
    };
}

// The step reads Items, Ends1 and the two radius lists. Ends2 is needed to find a radius by its
// vertex, and the Entry lists are reported to callers without shaping the body.
std::vector<HsValueKey> VarFilletKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None, length = HsValueUnit::Length;
    return {
        {"Param2", K::Code, none, {}, ""},
        {"Param3", K::Code, none, {}, ""},
        {"Param7", K::Flag, none, {}, ""},
        {"Items", K::Locators, none, {}, "the rounded edges"},
        {"Ends1", K::Locators, none, {}, "the vertex at each item's first end"},
        {"Ends2", K::Locators, none, {}, "the vertex at each item's second end"},
        {"Radii1", K::Numbers, length, {}, "one per item, at Ends1"},
        {"Radii2", K::Numbers, length, {}, "one per item, at Ends2"},
        {"EntryValues", K::Numbers, none, {}, "the separate entries' values"},
        {"EntryRadii", K::Numbers, length, {}, "the separate entries' radii"},
        {"EntryEntities", K::Locators, none, {}, "the separate entries' entities"},
    };
}

} // namespace

// Fillet carries two views over one set of values, so a change made through either interface is
// seen through the other. VarFillet has a view, keys and step of its own.
void HsDeclareFilletTypes() {
    HsFeatureTypes::Declare(L"Fillet")
        .View<HsFilletView, IKvFilletData>()
        .View<HsFilletView2, IKvFilletData2>()
        .Keys(FilletKeys())
        .Validate(ValidateFillet)
        .Step(BuildFillet);
    HsFeatureTypes::Declare(L"VarFillet")
        .View<HsVarFilletView, IKvVarFilletData>()
        .Keys(VarFilletKeys())
        .Validate(ValidateVarFillet)
        .Step(BuildVarFillet);
}
