/*
 * Holds a dome's options and distance as fields, exchanges them with the host, and scores two
 * domes by parameters and by geometry. The fields are filled once at construction and serve the
 * parameter side. Geometry is not cached: each comparison step asks both domes for their extended
 * interface, fetches the references or faces it needs and lets them go when it returns. The steps
 * write differences to the report list as they find them, and CompareGeometry combines their
 * results into one score.
 */
#include "adapters/modKvDome.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvChamfer.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/EntityCompareHelpers.h"
#include "com/ComPtr.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {

// "Has" (1149) against "has none" (1146) under a label, for a reference one side lacks.
void AppendPresence(nrReportList* list, int labelId, bool mine, bool theirs) {
    // A null list adds nothing, so the comparisons can be run for their score alone.
    if (!list) return;
    auto* entry = new nrTplCompareStringInfo(GetMessageText(mine ? 1149 : 1146), GetMessageText(theirs ? 1149 : 1146));
    entry->label = GetMessageText(labelId);
    list->Add(entry);
}

// Adds an entry with "-" on both sides, for geometry that differs but has no value worth printing;
// the two labels say what differs.
void AppendDash(nrReportList* list, int labelId, int label2Id) {
    if (!list) return;
    auto* entry = new nrTplCompareStringInfo(L"-", L"-");
    entry->label = GetMessageText(labelId);
    entry->label2 = GetMessageText(label2Id);
    list->Add(entry);
}

// The faces of the extended interface as face interfaces (an empty list for a count
// not above 0); every reference is given back when the list ends.
struct DomeFaces {
    std::vector<IFace*> faces;
    DomeFaces(IKvDomeDataEx* ex, LONG count) {
        if (!ex || count <= 0) return;
        // Starts as nulls, so a slot the host leaves unfilled can be recognised below.
        std::vector<IDispatch*> items(size_t(count), nullptr);
        // A failed call leaves faces empty, whatever count was asked for, so the size of the list
        // and not the count tells how many entries there are.
        if (FAILED(ex->GetFaces(count, items.data()))) return;
        faces.assign(size_t(count), nullptr);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            // Slots keep the host's order. One without an object, or whose object is no face,
            // stays null, so code walking the list has to expect nulls.
            items[i]->QueryInterface(IID_IFace, reinterpret_cast<void**>(&faces[i]));
            // Only the face interface is kept; the reference the host handed out is given back
            // here at once.
            items[i]->Release();
        }
    }
    ~DomeFaces() {
        for (IFace* f : faces)
            if (f) f->Release();
    }
};

} // namespace

// Without the data interface the options stay false and the distance 0.0.
modKvDome::modKvDome(modFeature* owningModel)
    : modKvFeature(owningModel), param1(false, 3), param2(false, 3), distance(0.0, 3) {
    if (FetchData(IID_IKvDomeData, &data)) ReadDefinition();
}

// The pointer comes with a reference the caller must release, which is why the callers wrap it
// with Attach. It is null when there is no data or the host object lacks the extended interface.
IKvDomeDataEx* modKvDome::Extended() const {
    IKvDomeDataEx* ex = nullptr;
    if (data) data->QueryInterface(IID_IKvDomeDataEx, reinterpret_cast<void**>(&ex));
    return ex;
}

bool modKvDome::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    param1.value = ReadFlag(data, &IKvDomeData::GetParam1);
    param2.value = ReadFlag(data, &IKvDomeData::GetParam2);
    distance.value = ReadValue(data, &IKvDomeData::GetDistance, 0.0);
    return true;
}

bool modKvDome::WriteDefinition() {
    if (!data) return false;
    // Stops at the first refused put, so ApplyDefinition never runs on a half-filled definition.
    if (FAILED(data->PutParam1(param1.value ? 1 : 0)) || FAILED(data->PutParam2(param2.value ? 1 : 0)) ||
        FAILED(data->PutDistance(distance.value)))
        return false;
    return ApplyDefinition(data);
}

void modKvDome::CopyParameters(modFeature* other) {
    modKvDome* source = AdapterOf<modKvDome>(other);
    if (!source) return;
    // A source parameter with condition 7 is passed over and the own one stays. Otherwise the
    // whole parameter is taken, its condition along with its value.
    if (source->param1.condition != 7) param1 = source->param1;
    if (source->param2.condition != 7) param2 = source->param2;
    if (source->distance.condition != 7) distance = source->distance;
}

double modKvDome::CompareParameters(modFeature* other, nrReportList* list) {
    modKvDome* c = AdapterOf<modKvDome>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    int length = 1;
    CompareBoolParameter(13, param1, c->param1, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(14, param2, c->param2, list, &compared, &matched, -1, nullptr);
    CompareDoubleParameter(15, distance, c->distance, list, &compared, &matched, -1, &length);
    // The share of compared parameters that matched: 2 of 3 gives about 0.67. If nothing was
    // compared the result is 1.0, which also avoids dividing by zero.
    return compared > 0 ? matched / compared : 1.0;
}

double modKvDome::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvDome* c = AdapterOf<modKvDome>(other);
    if (!c) return 0.0;
    // A flagged sub-object on either side ends the comparison as equal, before any selection
    // access is requested.
    if (HasFlaggedSubObject() || c->HasFlaggedSubObject()) return 1.0;
    // Both accesses are locals of this method, so they last through the three steps below, which
    // fetch their objects from the host.
    modKvSelectionAccess<IKvDomeData> mine(data, GetModelDocument());
    modKvSelectionAccess<IKvDomeData> theirs(c->data, c->GetModelDocument());
    // Kept as the dome has it: a refused grant compares as different.
    if (!mine.Granted() || !theirs.Granted()) return 0.0;
    // All three steps run before the results are combined, so the list receives every step's
    // differences even if the first already failed. A failed edge or sketch step then forces 0.0,
    // whatever the faces scored.
    const bool edge = CompareEdgeReference(c, list);
    const bool sketch = CompareSketchReference(c, list);
    const double score = CompareFaces(c, list);
    return edge && sketch && score != 0.0 ? score : 0.0;
}

bool modKvDome::CompareEdgeReference(modKvDome* other, nrReportList* list) {
    ComPtr<IKvDomeDataEx> mine = ComPtr<IKvDomeDataEx>::Attach(Extended());
    ComPtr<IKvDomeDataEx> theirs = ComPtr<IKvDomeDataEx>::Attach(other->Extended());
    // If either dome lacks the extended interface there is no edge reference to compare, and the
    // step passes.
    if (!mine || !theirs) return true;
    ComPtr<IDispatch> ref1, ref2;
    mine->GetEdgeReference(ref1.ReleaseAndGetAddressOf());
    theirs->GetEdgeReference(ref2.ReleaseAndGetAddressOf());
    if (ref1 && ref2) {
        ComPtr<IEdge> edge1 = ref1.As<IEdge>(), edge2 = ref2.As<IEdge>();
        if (CompareEntityParamArrays(edge1.Get(), edge2.Get())) return true;
        AppendDash(list, 1148, 17);
        return false;
    }
    // No edge reference on both sides counts as equal; the case below, where just one side has it,
    // is reported and fails.
    if (!ref1 && !ref2) return true;
    AppendPresence(list, 1148, bool(ref1), bool(ref2));
    return false;
}

bool modKvDome::CompareSketchReference(modKvDome* other, nrReportList* list) {
    double tests = 0.0, matches = 0.0;
    ComPtr<IKvDomeDataEx> mine = ComPtr<IKvDomeDataEx>::Attach(Extended());
    ComPtr<IKvDomeDataEx> theirs = ComPtr<IKvDomeDataEx>::Attach(other->Extended());
    if (!mine || !theirs) return true;
    ComPtr<IDispatch> ref1, ref2;
    mine->GetSketchReference(ref1.ReleaseAndGetAddressOf());
    theirs->GetSketchReference(ref2.ReleaseAndGetAddressOf());
    if (ref1 && ref2) {
        // Kind codes for the report: 1 for a sketch, 3 for a sketch point, -1 for neither. A
        // sketch against a point gives 1 against 3; neither detailed comparison runs, and the kind
        // comparison records the difference.
        long kind1 = -1, kind2 = -1;
        ComPtr<ISketch> sketch1 = ref1.As<ISketch>(), sketch2 = ref2.As<ISketch>();
        if (sketch1) kind1 = 1;
        if (sketch2) kind2 = 1;
        if (sketch1 && sketch2)
            CompareSketchParameter(1167, modParam<ISketch*>(sketch1.Get(), 3), modParam<ISketch*>(sketch2.Get(), 3),
                                   list, &tests, &matches, 811, nullptr);
        ComPtr<ISketchPoint> point1 = ref1.As<ISketchPoint>(), point2 = ref2.As<ISketchPoint>();
        if (point1) kind1 = 3;
        if (point2) kind2 = 3;
        if (point1 && point2) CompareSketchPointObjects(ref1.Get(), ref2.Get(), 1168, list, &tests, &matches);
        CompareLongEnumParameter(1169, modParam<long>(kind1, 3), modParam<long>(kind2, 3), list, &tests, &matches,
                                 GetDomeReferenceKindTable(), -1);
    } else if (ref1 || ref2) {
        AppendPresence(list, 1167, bool(ref1), bool(ref2));
    }
    return matches == tests;
}

double modKvDome::CompareFaces(modKvDome* other, nrReportList* list) {
    ComPtr<IKvDomeDataEx> mine = ComPtr<IKvDomeDataEx>::Attach(Extended());
    ComPtr<IKvDomeDataEx> theirs = ComPtr<IKvDomeDataEx>::Attach(other->Extended());
    // A side without the extended interface has no faces.
    LONG count1 = 0, count2 = 0;
    if (mine) mine->GetFaceCount(&count1);
    if (theirs) theirs->GetFaceCount(&count2);
    // A negative count is treated as no faces, so -1 on one side and 0 on the other are equal.
    count1 = count1 < 0 ? 0 : count1;
    count2 = count2 < 0 ? 0 : count2;
    bool same = false;
    double score = 0.0;
    // Different counts decide the result without fetching any face. The score comes from the count
    // comparison, or is 1.0 if that comparison tested nothing.
    if (count1 != count2) {
        double tests = 0.0, matches = 0.0;
        CompareLongParameter(1305, modParam<long>(count1, 3), modParam<long>(count2, 3), list, &tests, &matches, -1,
                             nullptr);
        if (tests > 0)
            score = matches / tests;
        else {
            score = 1.0;
            same = true;
        }
    } else {
        DomeFaces faces1(mine.Get(), count1), faces2(theirs.Get(), count2);
        const LONG n1 = LONG(faces1.faces.size()), n2 = LONG(faces2.faces.size());
        // Single faces are compared directly; other sizes, empty lists included, go through the
        // array comparison.
        if (n1 == 1 && n2 == 1)
            same = CompareTwoFaces(faces1.faces[0], faces2.faces[0]);
        else
            same = CompareFaceArrays(n1, faces1.faces.data(), n2, faces2.faces.data());
    }
    if (!same) AppendDash(list, 16, 17);
    // With equal counts score is still 0.0 here, so same alone decides: 1.0 if the faces agree,
    // else 0.0. With different counts the score set above is returned.
    return same && score == 0.0 ? 1.0 : score;
}
